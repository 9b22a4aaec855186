// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_screen/square_frame.h"

#include "common/board_geometry.h"
#include "platform/video.h"

namespace qx {

// Goes half a square's width and height, 30 and 16 pixels, each way from the centre: square 1,
// centre (100, 76), has its corners at (70, 60) and (130, 92).
void MarkSquare(int square, int colour) {
  const Point centre = SquareCentre(square);
  const int left = centre.x - kSquareWidth / 2;
  const int right = centre.x + kSquareWidth / 2;
  const int top = centre.y - kSquareHeight / 2;
  const int bottom = centre.y + kSquareHeight / 2;
  DrawLine(left, top, right, top, colour);
  DrawLine(right, top, right, bottom, colour);
  DrawLine(left, top, left, bottom, colour);
  DrawLine(left, bottom, right, bottom, colour);
}

}  // namespace qx
