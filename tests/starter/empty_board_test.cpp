// SPDX-License-Identifier: GPL-3.0-or-later
// The empty board, alone ("/NEWGAME") and as drawn by DrawEmptyBoard.
#include <vector>

#include <gtest/gtest.h>

#include "common/board_geometry.h"
#include "platform/run_error.h"
#include "platform/video.h"
#include "starter/empty_board.h"
#include "starter/starter.h"
#include "tests/starter/starter_fixture.h"

namespace qx::testing {
namespace {

// The range test is needed as well as the remainder: x = 10 lies left of the board, yet (10 - 70)
// % 60 is 0.
bool OnGridX(int x) {
  return x >= kBoardLeft && x <= kBoardRight && (x - kBoardLeft) % 60 == 0;
}
bool OnGridY(int y) {
  return y >= kBoardTop && y <= kBoardBottom && (y - kBoardTop) % 32 == 0;
}

// Every pixel of the board rectangle: colour 8 on the grid lines (one pixel
// wide, at x = 70 + 60n and y = 60 + 32n), else the colour of its square.
void ExpectEmptyBoard(int light, int dark) {
  // Every wrong pixel is counted but only the first five are reported, so a misplaced board does
  // not flood the log.
  int wrong = 0;
  for (int y = kBoardTop; y <= kBoardBottom; ++y) {
    for (int x = kBoardLeft; x <= kBoardRight; ++x) {
      int want;
      if (OnGridX(x) || OnGridY(y)) {
        want = kGridColour;
      } else {
        // Grid pixels are dealt with above, so row and column stay within 0 to 7; x = 550 would
        // give column 8. Pixel (131, 61) is in row 0, column 1: the sum is odd, so it is dark.
        const int row = (y - kBoardTop) / 32, column = (x - kBoardLeft) / 60;
        want = (row + column) % 2 == 0 ? light : dark;
      }
      if (GetPixel(x, y) != want && ++wrong <= 5) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is "
                      << GetPixel(x, y) << ", want " << want;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

class EmptyBoardTest : public StarterTest {};

TEST_F(EmptyBoardTest, NewGameRedrawsOnlyTheBoardRectangleInAnyLetterCase) {
  for (const char* tail : {"/NEWGAME", "/newgame", "  /NewGame"}) {
    SCOPED_TRACE(tail);
    // The pattern is painted anew for each tail, so a board left by the previous round cannot pass
    // for this one's.
    PaintPattern();
    ASSERT_EQ(RunStarter(tail), 0);
    EXPECT_EQ(CurrentVideoMode(), VideoMode::kEga640x350);
    ExpectEmptyBoard(7, 6);
    int changed_outside = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        const bool inside = x >= kBoardLeft && x <= kBoardRight &&
                            y >= kBoardTop && y <= kBoardBottom;
        if (!inside && GetPixel(x, y) != PatternColour(x, y)) ++changed_outside;
      }
    }
    EXPECT_EQ(changed_outside, 0);
  }
}

TEST_F(EmptyBoardTest, CornerSquaresTakeTheirSettingColours) {
  struct Case {
    int light, dark;
  };
  // 15 and 0 are the ends of the colour range. With 2 and 2 only the grid lines separate the
  // squares.
  for (Case c : {Case{7, 6}, Case{15, 0}, Case{2, 2}}) {
    SCOPED_TRACE(::testing::Message() << c.light << "/" << c.dark);
    settings_.light_square_colour = c.light;
    settings_.dark_square_colour = c.dark;
    PaintPattern();
    // The settings are passed directly here, so the file on the drive plays no part.
    DrawEmptyBoard(settings_);
    // Opposite corners share a colour: row plus column is 0 for square 1 and 14 for square 64,
    // both even, but 7 for squares 8 and 57.
    for (int square : {1, 64}) {
      const Point centre = SquareCentre(square);
      EXPECT_EQ(GetPixel(centre.x, centre.y), c.light) << square;
    }
    for (int square : {8, 57}) {
      const Point centre = SquareCentre(square);
      EXPECT_EQ(GetPixel(centre.x, centre.y), c.dark) << square;
    }
    ExpectEmptyBoard(c.light, c.dark);
  }
}

std::vector<uint8_t> Screen() {
  std::vector<uint8_t> pixels;
  pixels.reserve(kScreenWidth * kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      pixels.push_back(static_cast<uint8_t>(GetPixel(x, y)));
    }
  }
  return pixels;
}

// The rows written at once give the picture of the rectangle, grid and
// flood fills for every pair of colours, the grid's own colour included
// (light in the grid colour leaves the fills nothing to fill), over a
// screen of all colours and over a board drawn in other colours.
TEST_F(EmptyBoardTest, MatchesTheStepByStepDrawingForEveryColourPair) {
  for (int light = 0; light < 16; ++light) {
    for (int dark = 0; dark < 16; ++dark) {
      SCOPED_TRACE(::testing::Message() << light << "/" << dark);
      settings_.light_square_colour = light;
      settings_.dark_square_colour = dark;
      for (bool over_board : {false, true}) {
        auto prepare = [&] {
          PaintPattern();
          if (!over_board) return;
          Settings other = settings_;
          other.light_square_colour = dark;
          other.dark_square_colour = (light + 3) % 16;
          DrawEmptyBoardStepByStep(other);
        };
        prepare();
        DrawEmptyBoardStepByStep(settings_);
        const std::vector<uint8_t> want = Screen();
        prepare();
        DrawEmptyBoard(settings_);
        ASSERT_EQ(Screen(), want) << (over_board ? "over a board" : "");
      }
    }
  }
}

// An invalid dark colour fails after the light rectangle and its frame.
TEST_F(EmptyBoardTest, InvalidDarkColourLeavesTheRectangleAndFrame) {
  settings_.dark_square_colour = 16;
  PaintPattern();
  EXPECT_THROW(DrawEmptyBoard(settings_), RunError);
  EXPECT_EQ(GetPixel(kBoardLeft, kBoardTop + 5), kGridColour);
  EXPECT_EQ(GetPixel(kBoardRight, kBoardBottom - 5), kGridColour);
  EXPECT_EQ(GetPixel(kBoardLeft + kSquareWidth, kBoardTop + 5),
            settings_.light_square_colour)
      << "no inner grid line yet";
  EXPECT_EQ(GetPixel(SquareCentre(2).x, SquareCentre(2).y),
            settings_.light_square_colour)
      << "no dark square yet";
}

TEST_F(EmptyBoardTest, InvalidSquareColourEndsTheRunWithError5) {
  // 16 is one past the highest colour. It has to be written to the drive because RunStarter reads
  // its settings from there.
  settings_.dark_square_colour = 16;
  WriteSettings();
  PaintPattern();
  try {
    RunStarter("/NEWGAME");
    FAIL() << "no error";
  } catch (const RunError& e) {
    EXPECT_EQ(e.code(), 5);
  }
}

}  // namespace
}  // namespace qx::testing
