// SPDX-License-Identifier: GPL-3.0-or-later
// Where QUORAX's screen puts its lines and in which colours: the two text
// rows below the board and the opponent line above it.
#pragma once

#include "common/board_geometry.h"
#include "common/screen_colours.h"
#include "platform/colours.h"

namespace qx {

// The rows below the board: the menu bar and every other bar, question and
// message in the first, a second line (an entry field, a place) below it.
inline constexpr int kMessageRow = 24;
inline constexpr int kSecondMessageRow = 25;

// The colours of the rows, on kBackgroundColour.
inline constexpr int kBarColour = kBlue;          // a bar's entries
inline constexpr int kHighlightColour = kRed;     // the chosen entry
inline constexpr int kWarningColour = kRed;       // refusals, failures
inline constexpr int kCaptionColour = kDarkGrey;  // "Ansage:", questions
inline constexpr int kEntryColour = kWhite;       // text being typed

// The "Schachgegner: ..." line above the board.
inline constexpr Point kOpponentLineAt{35, 38};
inline constexpr int kOpponentLineColour = kLightBlue;

}  // namespace qx
