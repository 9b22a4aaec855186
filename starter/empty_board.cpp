// SPDX-License-Identifier: GPL-3.0-or-later
#include "starter/empty_board.h"

#include "platform/video.h"

namespace qx {

void DrawEmptyBoard(const Settings& settings) {
  const int light = settings.light_square_colour;
  const int dark = settings.dark_square_colour;
  FillRect(kBoardLeft, kBoardTop, kBoardRight, kBoardBottom, light);
  DrawRect(kBoardLeft, kBoardTop, kBoardRight, kBoardBottom, kGridColour);
  // Covered by the top grid line at once, but it still selects the dark
  // colour first: an invalid one ends the run before the grid is drawn.
  DrawLine(kBoardLeft, kBoardTop, kBoardRight, kBoardTop, dark);
  for (int k = 0; k <= 8; ++k) {
    const int x = kBoardLeft + kSquareWidth * k;
    DrawLine(x, kBoardTop, x, kBoardBottom, kGridColour);
  }
  for (int k = 0; k <= 8; ++k) {
    const int y = kBoardTop + kSquareHeight * k;
    DrawLine(kBoardLeft, y, kBoardRight, y, kGridColour);
  }
  for (const auto& row : kLightStartPoints) {
    for (Point p : row) FloodFill(p.x, p.y, light, kGridColour);
  }
  for (const auto& row : kDarkStartPoints) {
    for (Point p : row) FloodFill(p.x, p.y, dark, kGridColour);
  }
}

}  // namespace qx
