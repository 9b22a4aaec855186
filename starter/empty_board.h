// SPDX-License-Identifier: GPL-3.0-or-later
// The chessboard without pieces: 64 squares in the two square colours, grid
// lines in kGridColour, on the 640x350 screen.
#pragma once

#include <array>

#include "common/board_geometry.h"
#include "common/screen_colours.h"
#include "common/settings.h"

namespace qx {

// Flood-fill start points, row by row from the top, four per row: first the
// squares with row + column even (light), then the odd ones (dark). The dark
// points' y values differ from row to row; each lies inside its square.
inline constexpr std::array<std::array<Point, 4>, 8> kLightStartPoints{{
    {{{80, 80}, {200, 80}, {320, 80}, {440, 80}}},
    {{{140, 112}, {260, 112}, {380, 112}, {500, 112}}},
    {{{80, 144}, {200, 144}, {320, 144}, {440, 144}}},
    {{{140, 176}, {260, 176}, {380, 176}, {500, 176}}},
    {{{80, 208}, {200, 208}, {320, 208}, {440, 208}}},
    {{{140, 240}, {260, 240}, {380, 240}, {500, 240}}},
    {{{80, 272}, {200, 272}, {320, 272}, {440, 272}}},
    {{{140, 304}, {260, 304}, {380, 304}, {500, 304}}},
}};
inline constexpr std::array<std::array<Point, 4>, 8> kDarkStartPoints{{
    {{{180, 80}, {300, 80}, {420, 80}, {540, 80}}},
    {{{120, 120}, {240, 120}, {360, 120}, {480, 120}}},
    {{{180, 130}, {300, 130}, {420, 130}, {540, 130}}},
    {{{120, 160}, {240, 160}, {360, 160}, {480, 160}}},
    {{{180, 190}, {300, 190}, {420, 190}, {540, 190}}},
    {{{120, 230}, {240, 230}, {360, 230}, {480, 230}}},
    {{{180, 260}, {300, 260}, {420, 260}, {540, 260}}},
    {{{120, 290}, {240, 290}, {360, 290}, {480, 290}}},
}};

// Draws the empty board over whatever is inside the board rectangle (70, 60)
// to (550, 316); nothing outside it changes. A colour outside 0..15 ends the
// run with 5 (from the drawing primitives). Writes the finished rows at once,
// only the pixels that change.
void DrawEmptyBoard(const Settings& settings);

// The same board drawn primitive by primitive: the light rectangle, the
// grid, then a flood fill from every start point. DrawEmptyBoard's picture
// is this one's, pixel for pixel; with an invalid colour it is this.
void DrawEmptyBoardStepByStep(const Settings& settings);

}  // namespace qx
