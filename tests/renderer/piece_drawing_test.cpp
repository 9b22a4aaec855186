// SPDX-License-Identifier: GPL-3.0-or-later
// The six piece images as data and as drawn by DrawPiece.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "common/board_geometry.h"
#include "platform/run_error.h"
#include "platform/video.h"
#include "renderer/draw_piece.h"
#include "renderer/piece_images.h"
#include "tests/renderer/renderer_fixture.h"

namespace qx::testing {
namespace {

// Compares the piece images with a table of point counts and extents, then draws them on a painted
// board and examines the pixels. The drawing tests take a snapshot, call DrawPiece and look at
// what changed, using ImageOrigin to turn image offsets into screen positions. They cover shape,
// filled areas, choice of colour, erasing, and input that must draw nothing or fail. Cases that
// share a screen restore or repaint it wherever an earlier drawing could affect the result.
struct Extent {
  int piece;
  int points;
  int dx_min, dx_max, dy_min, dy_max;
};

// The table of point counts and extents that goes with the image grids.
constexpr Extent kExtents[] = {
    {1, 70, -18, 17, -4, 13},   {2, 287, -20, 19, -14, 13},
    {3, 125, -16, 12, -10, 13}, {4, 155, -23, 22, -15, 13},
    {5, 256, -25, 24, -14, 13}, {6, 213, -25, 25, -15, 13},
};

// The image's origin is not the square's centre: it lies one pixel below it, or for piece 3 one to
// the right and one above. On square 1, with centre (100, 76), piece 5 has its origin at (100,
// 77).
Point ImageOrigin(int piece, int square) {
  const Point c = SquareCentre(square);
  return piece == 3 ? Point{c.x + 1, c.y - 1} : Point{c.x, c.y + 1};
}

TEST(PieceImages, PointCountsExtentsAndOriginMarksMatchTheGrids) {
  for (const Extent& e : kExtents) {
    SCOPED_TRACE(e.piece);
    const PieceImage* image = PieceImageOf(e.piece);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->points.size(), static_cast<size_t>(e.points));
    // The size alone would not reveal a point listed twice in place of a missing one; the set
    // does.
    std::set<std::pair<int, int>> distinct;
    // The start values lie outside all extents in the table, so the first point replaces each of
    // them.
    int dx_min = 99, dx_max = -99, dy_min = 99, dy_max = -99;
    for (const Offset& p : image->points) {
      distinct.insert({p.dx, p.dy});
      dx_min = std::min(dx_min, p.dx);
      dx_max = std::max(dx_max, p.dx);
      dy_min = std::min(dy_min, p.dy);
      dy_max = std::max(dy_max, p.dy);
    }
    EXPECT_EQ(distinct.size(), image->points.size());
    EXPECT_EQ(dx_min, e.dx_min);
    EXPECT_EQ(dx_max, e.dx_max);
    EXPECT_EQ(dy_min, e.dy_min);
    EXPECT_EQ(dy_max, e.dy_max);
    // The "o" or "*" of the grid must sit at dx 0 of its labelled row 0.
    EXPECT_EQ(image->origin_mark, (Offset{0, 0}));
  }
  // 0 and 7 are the nearest codes outside the valid range of 1 to 6.
  EXPECT_EQ(PieceImageOf(0), nullptr);
  EXPECT_EQ(PieceImageOf(7), nullptr);
}

using DrawPieceTest = RendererTest;

// The bounding box of the pixels that differ from `before`, and whether all
// of them have `colour`.
struct Changes {
  // The minima start beyond the 640x350 screen and the maxima below it, so an x_max of -1 means
  // that no pixel changed.
  int x_min = 9999, x_max = -1, y_min = 9999, y_max = -1;
  bool all_in_colour = true;
  bool any() const { return x_max >= 0; }
};

// Both screens must be full snapshots, as every pixel of the mode is indexed. A pixel painted in
// the colour it already had does not count as changed.
Changes ChangesSince(const Screen& before, const Screen& after, int colour) {
  Changes c;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const size_t i = static_cast<size_t>(y) * kScreenWidth + x;
      if (before[i] == after[i]) continue;
      c.x_min = std::min(c.x_min, x);
      c.x_max = std::max(c.x_max, x);
      c.y_min = std::min(c.y_min, y);
      c.y_max = std::max(c.y_max, y);
      // The colour is checked on changed pixels alone; the untouched board around the piece has
      // other colours.
      if (after[i] != colour) c.all_in_colour = false;
    }
  }
  return c;
}

// Squares 9 (dark) and 64 (light): drawing puts exactly the image's extent
// around its origin, a second drawing changes nothing, erasing restores the
// plain square pixel for pixel.
TEST_F(DrawPieceTest, DrawThenEraseRestoresTheSquare) {
  const Screen board = Snapshot();
  for (const Extent& e : kExtents) {
    for (const int square : {9, 64}) {
      SCOPED_TRACE(::testing::Message()
                   << "piece " << e.piece << " square " << square);
      DrawPiece(e.piece, square, kOwnColourCode, settings_);
      const Screen drawn = Snapshot();
      const Changes c = ChangesSince(board, drawn, settings_.own_piece_colour);
      const Point o = ImageOrigin(e.piece, square);
      EXPECT_TRUE(c.all_in_colour);
      EXPECT_EQ(c.x_min, o.x + e.dx_min);
      EXPECT_EQ(c.x_max, o.x + e.dx_max);
      // The table's dy_min of -4 covers just the listed points of piece 1. Its head is a circle
      // around dy -10 with a vertical radius of about 3.65, so the top may be rounded to 13 or 14
      // rows above the origin.
      if (e.piece == 1) {
        // The head's circle, vertical radius 5 * 187 / 256, tops the points.
        EXPECT_GE(c.y_min, o.y - 10 - 4);
        EXPECT_LE(c.y_min, o.y - 10 - 3);
      } else {
        EXPECT_EQ(c.y_min, o.y + e.dy_min);
      }
      EXPECT_EQ(c.y_max, o.y + e.dy_max);

      DrawPiece(e.piece, square, kOwnColourCode, settings_);
      EXPECT_EQ(Snapshot(), drawn);
      // Erasing draws the same image again in the square's own colour, so each pixel the first
      // drawing touched must be reached again.
      DrawPiece(e.piece, square, kSquareColourCode, settings_);
      EXPECT_EQ(Snapshot(), board);
    }
  }
}

TEST_F(DrawPieceTest, QueenOnSquareOneAndKnightOnSquare64) {
  const Screen board = Snapshot();
  DrawPiece(5, 1, kOpponentColourCode, settings_);
  Changes c = ChangesSince(board, Snapshot(), settings_.opponent_piece_colour);
  EXPECT_TRUE(c.all_in_colour);
  // From the origin (100, 77) the extents of piece 5 give 100 - 25 = 75, 100 + 24 = 124, 77 - 14 =
  // 63 and 77 + 13 = 90.
  EXPECT_EQ((std::vector{c.x_min, c.x_max, c.y_min, c.y_max}),
            (std::vector{75, 124, 63, 90}));
  EXPECT_EQ(GetPixel(100, 77), settings_.opponent_piece_colour);

  // Without this the box of changes would also take in the queen on square 1.
  Restore(board);
  DrawPiece(3, 64, kOwnColourCode, settings_);
  c = ChangesSince(board, Snapshot(), settings_.own_piece_colour);
  // The centre of square 64 is (520, 300), and piece 3 shifts its origin to (521, 299).
  EXPECT_EQ((std::vector{c.x_min, c.x_max, c.y_min, c.y_max}),
            (std::vector{521 - 16, 521 + 12, 299 - 10, 299 + 13}));
}

// Which enclosed areas the fills colour and which stay in the square colour.
TEST_F(DrawPieceTest, FillsColourTheirAreasOnly) {
  // dx and dy are offsets from ImageOrigin, not from the square's centre.
  struct Case {
    int piece, dx, dy;
    bool filled;
  };
  const Case cases[] = {
      {1, 0, 0, true},     {1, -17, 10, true},  {1, 0, -10, true},
      {1, 0, -5, false},  // head apart
      {2, -17, -12, true}, {2, 0, -12, true},   {2, 0, 12, true},
      {2, 0, -6, false},   {2, 0, 10, false},  // channels
      {3, -13, 2, true},   {3, 0, 12, true},   // jaw, base
      {3, -8, 2, false},   {3, 0, 10, false},  // mouth, channel
      {4, 0, -13, true},   {4, 5, -3, true},    {4, 0, 12, true},
      {4, 0, -3, false},  // the slit
      {5, -9, -8, true},   {5, -22, -4, true},  {5, 0, 12, true},
      {5, -9, -12, false}, {5, -21, -8, false}, {5, 0, 10, false},  // balls
      {6, 0, -12, true},   {6, 0, -9, true},    {6, -15, -11, true},
      {6, 0, 12, true},    {6, -6, -12, false}, {6, 0, 10, false},
  };
  const Screen board = Snapshot();
  const int square = 29;  // dark
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "piece " << c.piece << " at (" << c.dx
                                      << ", " << c.dy << ")");
    // Each case starts on the plain board, so the pixel read comes from this drawing and not from
    // an earlier piece on the same square.
    Restore(board);
    DrawPiece(c.piece, square, kOwnColourCode, settings_);
    const Point o = ImageOrigin(c.piece, square);
    // An area that must stay open has to show the dark square's colour, so a fill leaking through
    // a gap in the outline fails here.
    EXPECT_EQ(
        GetPixel(o.x + c.dx, o.y + c.dy),
        c.filled ? settings_.own_piece_colour : settings_.dark_square_colour);
  }
}

TEST_F(DrawPieceTest, ColourCodeChoosesTheDrawingColour) {
  struct Case {
    int piece, square, colour_code, colour;
  };
  // Code 1 takes the opponent's colour and code 2 the own one. Code 3 depends on the square: 7 on
  // light square 10, 2 on dark square 9. The codes 0 and 4 outside that range draw in colour 0.
  const Case cases[] = {
      {5, 1, 1, 4}, {3, 64, 2, 15}, {1, 10, 3, 7},
      {1, 9, 3, 2}, {2, 1, 0, 0},   {2, 1, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.piece << "," << c.square << "," << c.colour_code);
    // Colour 1 is not expected in any case, so a piece that was not drawn cannot pass. On the
    // painted board, drawing with code 3 would be invisible.
    FillRect(0, 0, kScreenWidth - 1, kScreenHeight - 1, 1);
    DrawPiece(c.piece, c.square, c.colour_code, settings_);
    const Point o = ImageOrigin(c.piece, c.square);
    EXPECT_EQ(GetPixel(o.x, o.y), c.colour);
  }
}

TEST_F(DrawPieceTest, NothingToDrawLeavesTheScreenAndNeverFails) {
  const Screen board = Snapshot();
  // Each row holds piece, square and colour code. The first three have no such piece, the others
  // no such square, so each row tests one bad value.
  const int cases[][3] = {{0, 1, 1},  {7, 1, 1},  {-1, 1, 2},     {1, 0, 1},
                          {1, 65, 2}, {1, -8, 2}, {6, 1000000, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c[0] << "," << c[1] << "," << c[2]);
    EXPECT_NO_THROW(DrawPiece(c[0], c[1], c[2], settings_));
    EXPECT_EQ(Snapshot(), board);
  }
}

TEST_F(DrawPieceTest, InvalidColourFailsBeforeDrawing) {
  const Screen board = Snapshot();
  // The values just outside the valid colours 0 to 15.
  for (const int colour : {16, -1}) {
    settings_.own_piece_colour = colour;
    try {
      DrawPiece(1, 50, kOwnColourCode, settings_);
      ADD_FAILURE() << "no error for colour " << colour;
    } catch (const RunError& error) {
      EXPECT_EQ(error.code(), 5);
    }
    // An unchanged screen shows that the colour is checked before the first pixel is set, so no
    // partial piece is left behind.
    EXPECT_EQ(Snapshot(), board);
  }
}

}  // namespace
}  // namespace qx::testing
