#include "common/settings.h"

#include "common/number_text.h"
#include "common/text_reader.h"

namespace qx {

Settings ReadSettings(const std::string& install_dir) {
  TextReader file(install_dir + kSettingsFileName);
  return ReadSettings(file);
}

Settings ReadSettings(TextReader& file) {
  Settings settings;
  settings.title_style = RoundIndex(file.ReadNumber());
  settings.light_square_colour = RoundIndex(file.ReadNumber());
  settings.dark_square_colour = RoundIndex(file.ReadNumber());
  settings.own_piece_colour = RoundIndex(file.ReadNumber());
  settings.opponent_piece_colour = RoundIndex(file.ReadNumber());
  return settings;
}

}  // namespace qx
