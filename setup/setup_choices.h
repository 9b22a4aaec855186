// What the setup program writes: the values of the configuration file and the
// display settings, taken from options or asked for, and checked.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/settings.h"

namespace qx {

struct SetupChoices {
  std::string crosspoint_dir = "C:\\XP\\";
  std::string own_address;
  std::string user_name;
  std::string install_dir = "C:\\QUORAX\\";
  Settings settings;                        // the documented defaults
  std::optional<std::string> create_drive;  // host directory for a new drive C
};

// Applies command-line options (`--name VALUE` or `--name=VALUE`) to the
// choices. Returns a German message (code page 437) for an unknown option,
// a missing value or a value that is not a whole number; "" when all is well.
std::string ApplySetupOptions(const std::vector<std::string>& options, SetupChoices& choices);

// A directory as the configuration holds it: blanks around it dropped, with
// its trailing backslash.
std::string DirectoryWithBackslash(std::string directory);

// Checks what would be written: colours 0..15, no value the readers would
// split or cut (a comma or quote in lines 2 to 4, a quote in line 1, control
// characters), no empty directory. Returns a German message or "".
std::string CheckSetupChoices(const SetupChoices& choices);

// Parses a whole number ("7", "-1"); nullopt for anything else.
std::optional<int> ParseWholeNumber(const std::string& text);

}  // namespace qx
