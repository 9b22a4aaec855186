// SPDX-License-Identifier: GPL-3.0-or-later
// What the setup program writes: the values of the configuration file and the
// display settings, taken from options or asked for, and checked.
#pragma once

#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "common/command_line.h"
#include "common/settings.h"

namespace qx {

// The values the setup program sets, in the order it asks for them.
enum class SetupValue {
  kCrossPointDir,
  kOwnAddress,
  kUserName,
  kInstallDir,
  kTitleStyle,
  kLightSquareColour,
  kDarkSquareColour,
  kOwnPieceColour,
  kOpponentPieceColour,
};

// Every value, in the order above.
const std::vector<SetupValue>& AllSetupValues();

// The option that sets a value ("--name") and what it is, in German for the
// messages ("Ihr Name").
const char* OptionOf(SetupValue value);
const char* MeaningOf(SetupValue value);

// True for the four values of "C:\Quorax.cfg", false for the five numbers of
// the settings file.
bool InConfigFile(SetupValue value);

struct SetupChoices {
  std::string crosspoint_dir = "C:\\XP\\";
  std::string own_address;
  std::string user_name;
  std::string install_dir = "C:\\QUORAX\\";
  Settings settings;                        // the documented defaults
  std::optional<std::string> create_drive;  // host directory for a new drive C
  // Values an existing file should hold but that could not be read: they are
  // asked for, or have to be given as options. An option takes its value out.
  std::set<SetupValue> unread;
};

// The text of a directory, address or name value, and the number of a title
// style or colour value.
std::string& TextOf(SetupChoices& choices, SetupValue value);
const std::string& TextOf(const SetupChoices& choices, SetupValue value);
int& NumberOf(SetupChoices& choices, SetupValue value);
int NumberOf(const SetupChoices& choices, SetupValue value);
bool IsNumber(SetupValue value);

// The whole numbers a number value may take: 1..2 for the title style (the
// 16-colour or the 256-colour title), 0..15 for the colours.
struct NumberRange {
  int low;
  int high;
};
NumberRange RangeOf(SetupValue value);

// The options of qrxsetup: one per value (its id the SetupValue), then
// --create-drive (kCreateDriveOption).
std::span<const OptionRule> SetupOptions();
inline constexpr int kCreateDriveOption = 100;

// Applies command-line options (`--name VALUE` or `--name=VALUE`) to the
// choices. Returns a German message (code page 437) for an unknown option,
// a missing value, an operand or a number outside what the question would
// take; "" when all is well.
std::string ApplySetupOptions(const std::vector<std::string>& options,
                              SetupChoices& choices);

// A directory as the configuration holds it: blanks around it dropped, with
// its trailing backslash.
std::string DirectoryWithBackslash(std::string directory);

// A text value as it is stored: directories with their backslash, the others
// without blanks around them.
std::string StoredText(SetupValue value, const std::string& text);

// Checks one text value: no value the readers would split or cut (a comma or
// quote in lines 2 to 4, a quote in line 1, control characters), no empty
// directory, no blank in the installation directory (QUORAX starts its
// programs with InstallDir + name + tail, split at the first blank). Returns
// a German message or "".
std::string CheckText(SetupValue value, const std::string& text);

// Checks what would be written: every text value as above, colours 0..15.
// The title style is not checked: the readers take any number. Returns a
// German message or "".
std::string CheckSetupChoices(const SetupChoices& choices);

// Parses a whole number ("7", "-1", blanks around it allowed); nullopt for
// anything else.
std::optional<int> ParseWholeNumber(const std::string& text);

}  // namespace qx
