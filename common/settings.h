// SPDX-License-Identifier: GPL-3.0-or-later
// The setup settings file InstallDir + "QRXSETUP.SET": five numbers.
#pragma once

#include <string>

#include "common/text_reader.h"

namespace qx {

// The file's name inside InstallDir.
inline constexpr const char* kSettingsFileName = "QRXSETUP.SET";

struct Settings {
  int title_style = 2;            // TitleStyle
  int light_square_colour = 7;    // LightSquareColour
  int dark_square_colour = 6;     // DarkSquareColour
  int own_piece_colour = 15;      // OwnPieceColour
  int opponent_piece_colour = 0;  // OpponentPieceColour
};

// Reads InstallDir + "QRXSETUP.SET" as numeric items (one per line or
// comma-separated). Missing: 53; fewer than five numbers: 62. Values are
// rounded to whole numbers but not range-checked (drawing checks colours);
// a TitleStyle that is not exactly 1 never reads as 1.
Settings ReadSettings(const std::string& install_dir);
// The same from an open reader of the file's text.
Settings ReadSettings(TextReader& file);

}  // namespace qx
