// SPDX-License-Identifier: GPL-3.0-or-later
#include "starter/empty_board.h"

#include <array>
#include <cstdint>

#include "platform/video.h"

namespace qx {

namespace {

constexpr int kBoardWidth = kBoardRight - kBoardLeft + 1;

bool ValidColour(int colour) { return colour >= 0 && colour <= 15; }

}  // namespace

void DrawEmptyBoardStepByStep(const Settings& settings) {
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

void DrawEmptyBoard(const Settings& settings) {
  const int light = settings.light_square_colour;
  const int dark = settings.dark_square_colour;
  // An invalid colour ends the run part-way, after what was drawn up to it.
  if (!ValidColour(light) || !ValidColour(dark)) {
    DrawEmptyBoardStepByStep(settings);
    return;
  }
  // The fills stop at the grid lines, so each square's inside takes its
  // colour in one piece. A light colour equal to the grid's leaves nothing
  // to fill at all: the rectangle stays in that one colour.
  const int dark_inside = light == kGridColour ? light : dark;
  using Row = std::array<uint8_t, kBoardWidth>;
  Row grid_row;
  grid_row.fill(kGridColour);
  // Inside rows of the board rows whose first square is light (even rows)
  // and dark (odd rows).
  std::array<Row, 2> inside_rows;
  for (int parity = 0; parity < 2; ++parity) {
    for (int i = 0; i < kBoardWidth; ++i) {
      const int column = i / kSquareWidth;
      inside_rows[parity][i] =
          i % kSquareWidth == 0
              ? kGridColour
              : static_cast<uint8_t>((column + parity) % 2 == 0 ? light
                                                                : dark_inside);
    }
  }
  for (int y = kBoardTop; y <= kBoardBottom; ++y) {
    const int offset = y - kBoardTop;
    const Row& row = offset % kSquareHeight == 0
                         ? grid_row
                         : inside_rows[(offset / kSquareHeight) % 2];
    PutPixelRow(kBoardLeft, y, row);
  }
}

}  // namespace qx
