// SPDX-License-Identifier: GPL-3.0-or-later
// The texts around the board: the title, the opponent line's label, the
// rank digits left of the board and the file letters above it, as the side
// at the bottom sees them.
#pragma once

#include <string>

namespace qx {

// The label before the opponent's address above the board.
inline constexpr const char* kOpponentPrefix = "Schachgegner: ";

// "Schachgegner: " label text: the address, or its first 26 characters + "[..]"
// when longer than 30.
std::string OpponentLabel(const std::string& address);

// Striped letters, three times the font's size, in red over a grey shadow,
// at the top left (QUORAX's "QUORAX V1.0").
void DrawBoardTitle(const std::string& text);

// Which side is at the bottom of the board.
enum class BoardSide { kWhite, kBlack };

// Draws the digits (x 50) and letters (y 50) of `side` in the colour; the
// background colour erases them (large text only sets pixels).
void DrawBoardLabelsOf(BoardSide side, int colour);

}  // namespace qx
