// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/setup_files.h"

#include <cmath>
#include <optional>
#include <vector>

#include "common/config.h"
#include "common/number_text.h"
#include "common/settings.h"
#include "common/text_reader.h"
#include "platform/dos_file.h"
#include "platform/dos_path.h"
#include "platform/run_error.h"

namespace qx {
namespace {

// Line 1 is read as an item: a comma or blanks at either end survive only in
// quotes.
std::string FirstLine(const std::string& directory) {
  bool needs_quotes = directory.find(',') != std::string::npos ||
                      (!directory.empty() &&
                       (directory.front() == ' ' || directory.back() == ' '));
  return needs_quotes ? "\"" + directory + "\"" : directory;
}

// Reads `values` in order from the file with `read`, which takes the next
// one; what it cannot take goes into choices.unread. False when the file
// is missing.
template <typename Read>
bool ReadValues(const std::string& dos_path,
                const std::vector<SetupValue>& values, SetupChoices& choices,
                Read read) {
  std::optional<TextReader> file;
  try {
    file.emplace(dos_path);
  } catch (const RunError& error) {
    if (error.number() == ErrorNo::kFileNotFound ||
        error.number() == ErrorNo::kPathNotFound) {
      return false;
    }
    // There, but not readable: none of its values is known.
  }
  size_t taken = 0;
  if (file) {
    try {
      for (; taken < values.size(); ++taken) read(*file, values[taken]);
    } catch (const RunError&) {
      // Short: the values from here on are not in the file.
    }
  }
  for (size_t i = taken; i < values.size(); ++i)
    choices.unread.insert(values[i]);
  return true;
}

// The title style as the settings file means it: 1, or any other value for
// the 256-colour picture, which a non-whole number stays.
int TitleStyleOf(double number) {
  if (number != std::nearbyint(number)) return 2;
  return RoundIndex(number);
}

}  // namespace

void ReadExistingChoices(SetupChoices& choices,
                         const std::string& fallback_install_dir) {
  const std::vector<SetupValue> lines = {
      SetupValue::kCrossPointDir, SetupValue::kOwnAddress,
      SetupValue::kUserName, SetupValue::kInstallDir};
  bool found = ReadValues(
      kConfigPath, lines, choices, [&](TextReader& file, SetupValue value) {
        TextOf(choices, value) = value == SetupValue::kCrossPointDir
                                     ? file.ReadItem()
                                     : file.ReadLine();
      });
  const bool knows_install_dir =
      found && choices.unread.count(SetupValue::kInstallDir) == 0;
  const std::string install_dir =
      knows_install_dir ? choices.install_dir : fallback_install_dir;

  std::vector<SetupValue> numbers;
  for (SetupValue value : AllSetupValues()) {
    if (IsNumber(value)) numbers.push_back(value);
  }
  ReadValues(install_dir + kSettingsFileName, numbers, choices,
             [&](TextReader& file, SetupValue value) {
               double number = file.ReadNumber();
               NumberOf(choices, value) = value == SetupValue::kTitleStyle
                                              ? TitleStyleOf(number)
                                              : RoundIndex(number);
             });
}

void WriteSetupFiles(const SetupChoices& choices) {
  // Both files are opened before either is written, so that a missing
  // installation directory leaves the old configuration in place.
  TextOutput config(kConfigPath);
  TextOutput file(choices.install_dir + kSettingsFileName);
  config.WriteLine(FirstLine(choices.crosspoint_dir));
  config.WriteLine(choices.own_address);
  config.WriteLine(choices.user_name);
  config.WriteLine(choices.install_dir);
  config.WriteLine("QUORAX V1.0");

  const Settings& settings = choices.settings;
  for (int value : {settings.title_style, settings.light_square_colour,
                    settings.dark_square_colour, settings.own_piece_colour,
                    settings.opponent_piece_colour}) {
    file.WriteLine(NumberLine(value));
  }
  file.Close();
  config.Close();
}

std::string MissingFolderMessage(const std::string& dos_dir) {
  try {
    ResolveDosPath(dos_dir + kSettingsFileName);
  } catch (const RunError& error) {
    std::string message = "Das Verzeichnis " + dos_dir + " fehlt";
    if (!error.detail().empty() &&
        error.detail() != dos_dir + kSettingsFileName) {
      message += " (" + error.detail() + ")";
    }
    return message + ".";
  }
  return "";
}

}  // namespace qx
