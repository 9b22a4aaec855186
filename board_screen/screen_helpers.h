// SPDX-License-Identifier: GPL-3.0-or-later
// The screen and input operations all of QUORAX's screens share: large text
// from the 8x8 font, centred text, the entry field, and PollKey's uses (the
// pointer and PollKey itself are common/poll_key.h).
#pragma once

#include <cstdint>
#include <string>

#include "common/poll_key.h"

namespace qx {

// How DrawLargeText forms its letters. The defaults are the plain form most
// texts use: scale 1, style 1, no gaps, solid.
struct LargeTextStyle {
  int scale = 1;             // a glyph pixel becomes a scale x scale block
  int style = 1;             // above 2 slanted, even underlined
  int column_gap = 0;        // pixels left out at the right of each block
  int row_gap = 0;           // pixel rows left out at the bottom of each block
  int16_t line_pattern = 0;  // 0 is solid; scale 1 takes the glyph's bits
};

// Large letters from the 8x8 BIOS font; sets pixels only, never erases.
void DrawLargeText(int x, int y, const std::string& text, int colour,
                   const LargeTextStyle& style = {});

// Prints the text centred in a text row (column rounded half to even) and
// ends the line (row 25: no line end, so the screen never scrolls). A text
// of 79 characters or more starts in column 1 and is cut at column 80.
void PrintCentred(const std::string& text, int row);

// One-line entry field; returns when a finishing key arrives. Whatever would
// lie beyond column 80 (a start text longer than the field) is not shown.
void EditField(int row, int column, int width, int foreground, int background,
               std::string& text, std::string& key);

// The uses of PollKey on QUORAX's screens.
extern const PollUse kMainMenuUse;
extern const PollUse kSquareCursorUse;
extern const PollUse kAnnouncementUse;
extern const PollUse kReplayBarUse;
extern const PollUse kSearchBarUse;
extern const PollUse kAnyKeyUse;

// The second character of an extended key (scan code), or -1.
int ScanCode(const std::string& key);

}  // namespace qx
