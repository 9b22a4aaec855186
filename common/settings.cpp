// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/settings.h"

#include "common/number_text.h"
#include "common/text_reader.h"

namespace qx {

namespace {

// Only exactly 1 chooses the 16-colour title; a fraction such as 1.4 is
// "any other value" and must not round to 1.
int TitleStyleValue(double value) {
  const int rounded = RoundIndex(value);
  return rounded == 1 && value != 1 ? 2 : rounded;
}

}  // namespace

Settings ReadSettings(const std::string& install_dir) {
  TextReader file(install_dir + kSettingsFileName);
  return ReadSettings(file);
}

Settings ReadSettings(TextReader& file) {
  Settings settings;
  settings.title_style = TitleStyleValue(file.ReadNumber());
  settings.light_square_colour = RoundIndex(file.ReadNumber());
  settings.dark_square_colour = RoundIndex(file.ReadNumber());
  settings.own_piece_colour = RoundIndex(file.ReadNumber());
  settings.opponent_piece_colour = RoundIndex(file.ReadNumber());
  return settings;
}

}  // namespace qx
