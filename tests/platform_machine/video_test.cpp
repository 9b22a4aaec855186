// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing primitives of the 640x350 plane and the 320x200 mode, pixel by pixel.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/machine.h"
#include "platform/run_error.h"
#include "platform/text_screen.h"
#include "platform/video.h"
#include "tests/support/test_machine.h"

namespace qx {
namespace {

// Draws through the platform's primitives and reads the result back from the picture, mostly one
// pixel at a time with GetPixel, or as bytes of VgaMemory for the 320x200 mode. SetUp gives each
// test its own machine with a cleared 640x350 plane, so a test knows what every pixel held before
// it drew. CountColour scans the whole plane, which also catches pixels set where nothing should
// have been drawn. The tests of activity and of the retrace clock look at the machine's state
// instead of at pixels.
class VideoTest : public ::testing::Test {
 protected:
  // The machine is created before the mode is selected, so the selection applies to it. Tests that
  // count colour 0 over the whole plane depend on kClear here.
  void SetUp() override {
    CreateTestMachine();
    SetVideoMode(VideoMode::kEga640x350, Picture::kClear);
  }
  // Adds up the comparisons, each 0 or 1, over the whole 640x350 plane. A colour that is absent
  // gives 0, so an expected count also rules out stray pixels far from the drawing.
  static int CountColour(int colour) {
    int n = 0;
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) n += GetPixel(x, y) == colour;
    return n;
  }
};

TEST_F(VideoTest, ModeSelectionClearsOrKeepsThePicture) {
  PutPixel(5, 5, 9);
  // Row 24 differs from the home position, so a selection that reset the cursor would show.
  Locate(24, 10);
  SetVideoMode(VideoMode::kEga640x350, Picture::kKeep);
  EXPECT_EQ(GetPixel(5, 5), 9);
  EXPECT_EQ(CursorRow(), 24) << "a companion's mode selection keeps the cursor";
  // Written while the 640x350 mode is selected. The pixel and this byte must both survive the trip
  // to the other mode and back, which they can only do if the two pictures are kept apart.
  VgaMemory()[100] = 44;
  SetVideoMode(VideoMode::kVga320x200, Picture::kKeep);
  SetVideoMode(VideoMode::kEga640x350, Picture::kKeep);
  EXPECT_EQ(GetPixel(5, 5), 9);
  EXPECT_EQ(VgaMemory()[100], 44);
  // Clearing also takes the cursor back to row 1, column 1, unlike kKeep above.
  SetVideoMode(VideoMode::kEga640x350, Picture::kClear);
  EXPECT_EQ(GetPixel(5, 5), 0);
  EXPECT_EQ(CursorRow(), 1);
  EXPECT_EQ(CursorColumn(), 1);
  SetVideoMode(VideoMode::kVga320x200, Picture::kClear);
  EXPECT_EQ(VgaMemory()[100], 0);
  EXPECT_EQ(CurrentVideoMode(), VideoMode::kVga320x200);
}

// Runs each primitive with the values next to the range 0 to 15 on both sides and with 255.
// FloodFill appears twice because its fill colour and its border colour are checked separately.
TEST_F(VideoTest, ColourOutsideTheSixteenIsAnIllegalCall) {
  const std::function<void(int)> primitives[] = {
      [](int c) { PutPixel(1, 1, c); },
      [](int c) { DrawLine(0, 0, 9, 9, c); },
      [](int c) { FillRect(0, 0, 9, 9, c); },
      [](int c) { DrawRect(0, 0, 9, 9, c); },
      [](int c) { FloodFill(5, 5, c, 1); },
      [](int c) { FloodFill(5, 5, 1, c); },
      [](int c) { DrawEllipse(50, 50, 10, c); },
      [](int c) {
        // The bad colour comes third, after two valid ones, so the count at the end shows that a
        // row is refused as a whole and not drawn up to the bad pixel. The cast turns -1 into 255.
        const uint8_t row[] = {1, 2, static_cast<uint8_t>(c), 3};
        PutPixelRow(0, 0, row);
      },
  };
  for (int colour : {-1, 16, 255}) {
    for (size_t i = 0; i < std::size(primitives); ++i) {
      SCOPED_TRACE("primitive " + std::to_string(i) + " colour " +
                   std::to_string(colour));
      try {
        primitives[i](colour);
        // Records the failure without leaving the function, so the remaining primitives and
        // colours are still tried.
        ADD_FAILURE() << "no error";
      } catch (const RunError& error) {
        EXPECT_EQ(error.number(), ErrorNo::kIllegalCall);
      }
    }
  }
  EXPECT_EQ(CountColour(0), kScreenWidth * kScreenHeight)
      << "nothing was drawn";
}

TEST_F(VideoTest, DrawingIsClippedEvenFromFarOffTheScreen) {
  // The ends are 2,000,000,000 apart, which fits a 32-bit int, but twice that does not. Stepping
  // pixel by pixel from the far end would take a billion steps to reach column 0.
  DrawLine(-1000000000, 10, 1000000000, 10, 4);
  for (int x = 0; x < kScreenWidth; ++x) ASSERT_EQ(GetPixel(x, 10), 4) << x;
  DrawLine(-1000, -1000, 1000, 1000, 5);  // slope 1 through (0, 0)
  EXPECT_EQ(GetPixel(0, 0), 5);
  EXPECT_EQ(GetPixel(349, 349), 5);
  // Only columns 630 to 639 and rows 340 to 349 of this rectangle are on the screen. The two
  // checks look at its last visible corner and at the pixel just left of it.
  FillRect(630, 340, 700, 400, 6);
  EXPECT_EQ(GetPixel(639, 349), 6);
  EXPECT_EQ(GetPixel(629, 349), 0);
  DrawEllipse(0, 0, 30, 7);
  EXPECT_EQ(GetPixel(30, 0), 7);
  PutPixel(-1, 700, 8);
  // Reading off the screen gives 0 and is no error. The count after it shows that the write did
  // not land at some other address.
  EXPECT_EQ(GetPixel(-1, 700), 0);
  EXPECT_EQ(CountColour(8), 0);
}

// Rows and rectangles of every length and start, over pixels that partly
// have the colour already: what is left unwritten must be what was there.
TEST_F(VideoTest, RowsAndRectanglesSetEveryPixelOverAnyBackground) {
  // Lengths run 1, 4, 7 up to 70. The starts lie on and beside multiples of 16, and the last one
  // makes the row end at column 599, so both ends fall on many different bit positions.
  for (int length = 1; length <= 70; length += 3) {
    for (int start : {0, 1, 15, 16, 17, 600 - length}) {
      SCOPED_TRACE(::testing::Message()
                   << "length " << length << " at " << start);
      for (int x = 0; x < kScreenWidth; ++x) {
        // Stripes of five pixels do not line up with groups of 8 or 16, so a group often holds
        // pixels that have colour 9 already next to pixels that do not.
        PutPixel(x, 3, (x / 5) % 2 == 0 ? 9 : 0);
        PutPixel(x, 4, x % 16);
      }
      FillRect(start, 3, start + length - 1, 3, 9);
      std::vector<uint8_t> colours(length);
      // The first seven colours equal the background x % 16, the next seven are one ahead, and so
      // on. With start 15, i = 6 gives 21 % 16 = 5, as the background at column 21 has, while i =
      // 7 gives 23 % 16 = 7 over a background of 6.
      for (int i = 0; i < length; ++i) colours[i] = (start + i + i / 7) % 16;
      PutPixelRow(start, 4, colours);
      for (int x = 0; x < kScreenWidth; ++x) {
        const bool inside = x >= start && x < start + length;
        ASSERT_EQ(GetPixel(x, 3), inside || (x / 5) % 2 == 0 ? 9 : 0) << x;
        ASSERT_EQ(GetPixel(x, 4), inside ? colours[x - start] : x % 16) << x;
      }
    }
  }
}

// What the window presents and the session driver waits on: a drawing that
// changes pixels counts as activity, one that finds them so already does not.
TEST_F(VideoTest, OnlyDrawingThatChangesPixelsCountsAsActivity) {
  const uint8_t row[] = {3, 3, 4};
  const PixelOffset offsets[] = {{0, 0}, {2, 1}};
  const std::function<void()> drawings[] = {
      [] { PutPixel(7, 7, 2); },
      [&] { PutPixels(20, 20, offsets, 5); },
      [] { DrawLine(0, 40, 30, 50, 6); },
      [] { FillRect(100, 100, 140, 120, 7); },
      [] { DrawRect(200, 100, 260, 140, 8); },
      [] { FloodFill(230, 120, 9, 8); },
      [] { DrawEllipse(400, 200, 20, 10); },
      [&] { PutPixelRow(300, 300, row); },
      [] { SetVideoMode(VideoMode::kEga640x350, Picture::kKeep); },
  };
  // A reference, so it follows the counter as the drawings change it. The values to compare with
  // must therefore be copied before each call.
  const uint64_t& activity = Machine::Get().state().activity;
  // The order matters: the flood fill at (230, 120) is bounded by the rectangle that the entry
  // before it draws in colour 8.
  for (size_t i = 0; i < std::size(drawings); ++i) {
    SCOPED_TRACE("drawing " + std::to_string(i));
    const uint64_t before = activity;
    drawings[i]();
    // The last entry selects the mode that is already set and keeps the picture, so it must not
    // count even the first time.
    const bool last = i + 1 == std::size(drawings);
    EXPECT_EQ(activity != before, !last) << "first time";
    const uint64_t again = activity;
    drawings[i]();
    EXPECT_EQ(activity, again) << "drawn again";
  }
  // Leaves the graphics mode first, so that the next selection is a real change. It counts as
  // activity although the picture is kept.
  SetVideoMode(VideoMode::kText80x25, Picture::kKeep);
  const uint64_t before = activity;
  SetVideoMode(VideoMode::kEga640x350, Picture::kKeep);
  EXPECT_NE(activity, before) << "a mode change";
}

TEST_F(VideoTest, PixelRowIsClippedAtEveryEdge) {
  const std::vector<uint8_t> colours = {1, 2, 3, 4, 5, 6};
  PutPixelRow(-2, 0, colours);
  PutPixelRow(kScreenWidth - 3, 1, colours);
  PutPixelRow(-1000000, 2, colours);
  PutPixelRow(5, -1, colours);
  PutPixelRow(5, kScreenHeight, colours);
  // Two of the six colours fall off the left edge, so column 0 shows the third.
  EXPECT_EQ(GetPixel(0, 0), 3);
  EXPECT_EQ(GetPixel(3, 0), 6);
  EXPECT_EQ(GetPixel(kScreenWidth - 3, 1), 1);
  EXPECT_EQ(GetPixel(kScreenWidth - 1, 1), 3);
  // Four pixels remain of the row at -2 and three of the row at column 637, together 7. The other
  // three rows lie wholly off the screen and must add nothing.
  EXPECT_EQ(CountColour(0), kScreenWidth * kScreenHeight - 7);
}

TEST_F(VideoTest, LinePatternRunsFromBitFifteenAndStartsAfreshPerLine) {
  struct Case {
    uint16_t pattern;
    int x1, x2, y1, y2;
  };
  // Horizontal left to right, right to left, vertical, and a diagonal: the
  // k-th pixel from the first end uses bit 15 - k % 16.
  const Case cases[] = {
      {0xFFFF, 10, 49, 20, 20},   {0x8000, 10, 49, 21, 21},
      {0xAAAA, 10, 49, 22, 22},   {0xF00F, 49, 10, 23, 23},
      {0x1234, 100, 100, 10, 50}, {0xCCCC, 200, 239, 10, 49},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    // A background of 2 instead of 0 shows that a clear pattern bit leaves the pixel as it was and
    // does not paint it black.
    FillRect(0, 0, 639, 349, 2);
    DrawLine(c.x1, c.y1, c.x2, c.y2, 14, c.pattern);
    // The lines are horizontal, vertical or exactly diagonal, so the longer distance is the number
    // of steps and each step moves by sx and sy.
    int steps = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1));
    int sx = c.x2 > c.x1 ? 1 : c.x2 < c.x1 ? -1 : 0;
    int sy = c.y2 > c.y1 ? 1 : c.y2 < c.y1 ? -1 : 0;
    for (int k = 0; k <= steps; ++k) {
      // For 0xF00F drawn from column 49 leftwards, k = 0 to 3 use bits 15 to 12 and set columns 49
      // to 46, k = 4 to 11 leave columns 45 to 38 alone, and k = 12 to 15 set 37 to 34. At k = 16
      // the pattern repeats.
      bool set = (c.pattern >> (15 - k % 16)) & 1;
      EXPECT_EQ(GetPixel(c.x1 + sx * k, c.y1 + sy * k), set ? 14 : 2)
          << "pixel " << k;
    }
  }
  // A second line with the same pattern starts at bit 15 again.
  FillRect(0, 0, 639, 349, 2);
  DrawLine(0, 0, 4, 0, 1, 0x8000);
  // Had the pattern run on from the first line's five pixels, this line would begin at bit 10,
  // which is clear, and column 5 would stay 2.
  DrawLine(5, 0, 9, 0, 1, 0x8000);
  EXPECT_EQ(GetPixel(0, 0), 1);
  EXPECT_EQ(GetPixel(5, 0), 1);
  EXPECT_EQ(CountColour(1), 2);
}

TEST_F(VideoTest, GeneralLineHasOnePixelPerMajorStepAndBothEnds) {
  DrawLine(10, 10, 30, 17, 9);
  EXPECT_EQ(GetPixel(10, 10), 9);
  EXPECT_EQ(GetPixel(30, 17), 9);
  // The line covers 20 columns of distance against 7 rows, so x is the major direction and columns
  // 10 to 30 give 21 pixels.
  EXPECT_EQ(CountColour(9), 21);
  for (int x = 10; x <= 30; ++x) {
    int in_column = 0;
    for (int y = 10; y <= 17; ++y) in_column += GetPixel(x, y) == 9;
    EXPECT_EQ(in_column, 1) << x;
  }
  DrawRect(100, 100, 90, 95, 10);  // corners in any order
  // The rectangle is 11 pixels wide and 6 high. Two full rows plus the 4 rows between them on both
  // sides make 30, with each corner counted once.
  EXPECT_EQ(CountColour(10), 2 * 11 + 2 * 4);
}

// A closed diamond made only of diagonal steps: 4-connected fills must not
// pass between two pixels that touch at a corner.
TEST_F(VideoTest, FloodFillDoesNotLeakThroughDiagonalGaps) {
  const int cx = 320, cy = 175, r = 40;
  DrawLine(cx - r, cy, cx, cy - r, 15);
  DrawLine(cx, cy - r, cx + r, cy, 15);
  DrawLine(cx + r, cy, cx, cy + r, 15);
  DrawLine(cx, cy + r, cx - r, cy, 15);
  // A bar of the fill colour cutting the inside in two must not stop it.
  DrawLine(cx - r + 1, cy, cx + r - 1, cy, 4);
  // The seed is above the bar, so the lower half is reached only if the fill passes through pixels
  // that already have its colour.
  FloodFill(cx, cy - 5, 4, 15);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      int d = std::abs(x - cx) + std::abs(y - cy);
      // The four sides have slope 1, so their pixels are exactly those at distance 40 counted in
      // rows plus columns. Smaller distances are inside, larger ones must be untouched.
      int expected = d < r ? 4 : d == r ? 15 : 0;
      ASSERT_EQ(GetPixel(x, y), expected) << x << "," << y;
    }
  }
}

TEST_F(VideoTest, FloodFillCoversTheWholeScreenAndAWindingPath) {
  // No pixel has the border colour 15 on the cleared plane, so only the screen's edges stop the
  // fill.
  FloodFill(0, 0, 1, 15);
  EXPECT_EQ(CountColour(1), kScreenWidth * kScreenHeight);

  // Walls on every second column, open at the bottom and top in turn: one
  // corridor that winds across the whole screen.
  SetVideoMode(VideoMode::kEga640x350, Picture::kClear);
  for (int x = 1; x < kScreenWidth; x += 2) {
    // The wall at x = 1 covers rows 0 to 348 and the one at x = 3 rows 1 to 349. The fill goes
    // down column 0, through the gap at (1, 349), up column 2, through (3, 0), and so on.
    bool open_at_bottom = (x / 2) % 2 == 0;
    DrawLine(x, open_at_bottom ? 0 : 1, x, open_at_bottom ? 348 : 349, 15);
  }
  int walls = CountColour(15);
  FloodFill(0, 0, 2, 15);
  EXPECT_EQ(CountColour(2), kScreenWidth * kScreenHeight - walls);
  EXPECT_EQ(GetPixel(638, 349), 2);
}

TEST_F(VideoTest, FloodFillFromABorderPixelOrOffScreenChangesNothing) {
  PutPixel(10, 10, 15);
  FloodFill(10, 10, 15, 15);
  // The seed itself has the border colour, so nothing is filled, whether the fill colour is the
  // same or another.
  FloodFill(10, 10, 3, 15);
  FloodFill(-1, 10, 3, 15);
  FloodFill(10, 350, 3, 15);
  EXPECT_EQ(CountColour(15), 1);
  EXPECT_EQ(CountColour(3), 0);
}

// The fill against a plain pixel-by-pixel search over a copy of the screen,
// on noise of several densities, from seeds at the ends of the screen's rows
// and of its 64-pixel groups, several fills in a row on the same picture.
TEST_F(VideoTest, FloodFillMatchesAPixelByPixelSearch) {
  struct Case {
    int density;  // percent of pixels in the border colour
    int fill, border;
    int seed_x, seed_y;
  };
  const Case cases[] = {
      {30, 4, 15, 320, 175}, {45, 4, 15, 0, 0},   {10, 15, 15, 639, 349},
      {40, 2, 15, 63, 10},   {40, 2, 15, 64, 11}, {35, 7, 7, 127, 200},
      {50, 0, 15, 128, 349}, {20, 3, 9, 575, 0},  {42, 9, 3, 639, 100},
  };
  std::vector<int> screen(kScreenWidth * kScreenHeight);
  // A fixed start value gives the same noise on every run, so a failure can be repeated.
  uint32_t random = 12345;
  auto next = [&] {
    // Unsigned arithmetic wraps around by definition. The result below uses the upper 16 bits and
    // lies between 0 and 99.
    random = random * 1103515245u + 12345u;
    return (random >> 16) % 100;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("density " + std::to_string(c.density) + " seed " +
                 std::to_string(c.seed_x) + "," + std::to_string(c.seed_y));
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        // The second branch adds 1 to 15 to the border colour modulo 16, so it gives any colour
        // but the border's. With border 9 it yields 10 to 15 and 0 to 8, which can include the
        // fill colour.
        const int colour =
            next() < static_cast<unsigned>(c.density)
                ? c.border
                : (c.border + 1 + static_cast<int>(next() % 15)) % 16;
        PutPixel(x, y, colour);
        screen[y * kScreenWidth + x] = colour;
      }
    }
    for (int round = 0; round < 3; ++round) {
      // Moves the seed between rounds and wraps it at the edges: from (639, 349) the second round
      // starts at (736 % 640, 402 % 350) = (96, 52).
      const int sx = (c.seed_x + 97 * round) % kScreenWidth;
      const int sy = (c.seed_y + 53 * round) % kScreenHeight;
      std::vector<bool> seen(screen.size());
      std::vector<int> todo;
      if (screen[sy * kScreenWidth + sx] != c.border) {
        todo.push_back(sy * kScreenWidth + sx);
        // Pixels are marked when they are pushed, not when they are taken, so none enters the list
        // twice. Marks are needed besides colours because a pixel may have the fill colour before
        // it is visited.
        seen[todo.back()] = true;
      }
      while (!todo.empty()) {
        const int at = todo.back();
        todo.pop_back();
        screen[at] = c.fill;
        const int x = at % kScreenWidth, y = at / kScreenWidth;
        const int near[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto& n : near) {
          if (n[0] < 0 || n[0] >= kScreenWidth || n[1] < 0 ||
              n[1] >= kScreenHeight)
            continue;
          const int to = n[1] * kScreenWidth + n[0];
          if (seen[to] || screen[to] == c.border) continue;
          seen[to] = true;
          todo.push_back(to);
        }
      }
      // Follows the search on the copy, and neither picture is reset between rounds. Where fill
      // and border are the same colour, the area of one round is a barrier in the next.
      FloodFill(sx, sy, c.fill, c.border);
      for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
          ASSERT_EQ(GetPixel(x, y), screen[y * kScreenWidth + x])
              << "round " << round << " at " << x << "," << y;
        }
      }
    }
  }
}

TEST_F(VideoTest, EllipseIsClosedSoAFillFromTheCentreStaysInside) {
  for (int r = 1; r <= 20; ++r) {
    SCOPED_TRACE("radius " + std::to_string(r));
    SetVideoMode(VideoMode::kEga640x350, Picture::kClear);
    const int cx = 320, cy = 175;
    // Radius 20 gives 14.6 and so 15 rows, radius 1 gives 0.73 and so 1. The vertical half-axis is
    // thus never 0 here.
    const int ry = static_cast<int>(std::lround(r * 187.0 / 256.0));
    DrawEllipse(cx, cy, r, 6);
    EXPECT_EQ(GetPixel(cx + r, cy), 6);
    EXPECT_EQ(GetPixel(cx - r, cy), 6);
    EXPECT_EQ(GetPixel(cx, cy - ry), 6);
    EXPECT_EQ(GetPixel(cx, cy + ry), 6);
    // The fill below starts at the centre and uses the outline's colour as its border, so a centre
    // already set would stop it at once.
    EXPECT_NE(GetPixel(cx, cy), 6);
    FloodFill(cx, cy, 6, 6);  // as the pawn's head: fill in the outline colour
    int inside = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        if (GetPixel(x, y) != 6) continue;
        // A gap in the outline would let the fill out, and pixels beyond the half-axes would then
        // have colour 6.
        ASSERT_LE(std::abs(x - cx), r) << x << "," << y;
        ASSERT_LE(std::abs(y - cy), ry) << x << "," << y;
        ++inside;
      }
    }
    // The four end points and the filled centre already make five pixels at radius 1.
    EXPECT_GT(inside, 4);
  }
}

TEST_F(VideoTest, VgaLineIsClippedAndDacKeepsSixBits) {
  SetVideoMode(VideoMode::kVga320x200, Picture::kClear);
  VgaVerticalLine(5, -20, 500, 200);
  VgaVerticalLine(-1, 0, 10, 201);
  // Column 320 is just past the right edge. Without clipping, its byte in row 0 would be index
  // 320, which is column 0 of row 1, and the check for column 5 would fail.
  VgaVerticalLine(320, 0, 10, 201);
  int set = 0;
  for (int i = 0; i < kVgaWidth * kVgaHeight; ++i) {
    uint8_t v = VgaMemory()[i];
    if (v == 0) continue;
    EXPECT_EQ(v, 200);
    EXPECT_EQ(i % kVgaWidth, 5);
    ++set;
  }
  EXPECT_EQ(set, kVgaHeight);

  // Only the low six bits remain: 63 stays 63, 64 becomes 0, and 130 = 128 + 2 becomes 2.
  SetDacRegister(123, 63, 64, 130);
  int r = 0, g = 0, b = 0;
  GetDacRegister(123, r, g, b);
  EXPECT_EQ(r, 63);
  EXPECT_EQ(g, 0);
  EXPECT_EQ(b, 2);
  GetDacRegister(14, r, g, b);  // yellow of the standard palette
  EXPECT_EQ(r, 63);
  EXPECT_EQ(g, 63);
  EXPECT_EQ(b, 21);
}

TEST_F(VideoTest, RetraceAdvancesTheVirtualClockBySeventieths) {
  MachineState& state = Machine::Get().state();
  state.virtual_seconds = 100;
  for (int i = 0; i < 70; ++i) WaitRetrace();
  // A seventieth has no exact binary form, so 70 of them are compared with one second within a
  // tolerance.
  EXPECT_NEAR(state.virtual_seconds, 101.0, 1e-9);
  EXPECT_EQ(state.retrace_count, 70u);
}

}  // namespace
}  // namespace qx
