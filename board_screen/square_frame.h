// SPDX-License-Identifier: GPL-3.0-or-later
// The frames of the board's squares: the square cursor, the chosen piece and
// the grid line they are drawn over again.
#pragma once

#include "common/screen_colours.h"
#include "platform/colours.h"

namespace qx {

// Frame colours of a board square; the normal frame is the grid line.
inline constexpr int kCursorFrame = kYellow;
inline constexpr int kChosenFrame = kMagenta;
inline constexpr int kNormalFrame = kGridColour;

// Draws the outline of the display square 1..64 in the colour: the rectangle
// 60 by 32 around the square's centre, as four solid lines. Nothing else on
// the square changes.
void MarkSquare(int square, int colour);

}  // namespace qx
