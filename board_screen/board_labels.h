// SPDX-License-Identifier: GPL-3.0-or-later
// The rank digits left of the board and the file letters above it, as the
// side at the bottom sees them.
#pragma once

namespace qx {

// Which side is at the bottom of the board.
enum class BoardSide { kWhite, kBlack };

// Draws the digits (x 50) and letters (y 50) of `side` in the colour; the
// background colour erases them (large text only sets pixels).
void DrawBoardLabelsOf(BoardSide side, int colour);

}  // namespace qx
