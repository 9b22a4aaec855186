// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>
#include <vector>

#include "board_screen/screen_helpers.h"
#include "platform/fonts.h"
#include "platform/video.h"
#include "tests/controller_screen/screen_fixture.h"

namespace qx::testing {
namespace {

using LargeTextTest = ScreenTest;
using Rows = std::vector<std::string>;

int CountSetPixels() {
  int count = 0;
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) count += GetPixel(x, y) != 0;
  }
  return count;
}

// At scale 1 the glyph is shifted one pixel right: bit 7 lands on pixel 1.
TEST_F(LargeTextTest, LetterAtScaleOneStartsInColumnOne) {
  DrawLargeText(0, 0, "A", 15);
  EXPECT_EQ(Picture(0, 0, 10, 9), (Rows{
                                      "...##.....",
                                      "..####....",
                                      ".##..##...",
                                      ".##..##...",
                                      ".######...",
                                      ".##..##...",
                                      ".##..##...",
                                      "..........",
                                      "..........",
                                  }));
  EXPECT_EQ(GetPixel(1, 2), 15);
}

TEST_F(LargeTextTest, LetterAtScaleTwoStartsInColumnZero) {
  DrawLargeText(0, 0, "A", 15, {.scale = 2});
  EXPECT_EQ(Picture(0, 0, 14, 16), (Rows{
                                       "....####......",
                                       "....####......",
                                       "..########....",
                                       "..########....",
                                       "####....####..",
                                       "####....####..",
                                       "####....####..",
                                       "####....####..",
                                       "############..",
                                       "############..",
                                       "####....####..",
                                       "####....####..",
                                       "####....####..",
                                       "####....####..",
                                       "..............",
                                       "..............",
                                   }));
}

// The start-up title: scale 3, row gap 1. Every glyph pixel is a block of
// 3 x 2 pixels with one untouched row below it, letters 24 pixels apart.
TEST_F(LargeTextTest, TitleWithRowGapLeavesOneRowPerBlock) {
  const std::string title = "QUORAX V1.0";
  DrawLargeText(30, 10, title, 4, {.scale = 3, .row_gap = 1});
  int expected_count = 0;
  for (size_t n = 0; n < title.size(); ++n) {
    const uint8_t* glyph = kFont8x8[static_cast<unsigned char>(title[n])];
    for (int dy = 0; dy < 24; ++dy) {
      for (int dx = 0; dx < 24; ++dx) {
        const bool bit = (glyph[dy / 3] & (0x80 >> (dx / 3))) != 0;
        const bool expected = bit && dy % 3 != 2;
        expected_count += expected;
        const int x = 30 + 24 * static_cast<int>(n) + dx;
        ASSERT_EQ(GetPixel(x, 10 + dy), expected ? 4 : 0)
            << "letter " << n << " at (" << dx << ", " << dy << ")";
      }
    }
  }
  EXPECT_EQ(CountSetPixels(), expected_count);
}

// Slanted: glyph row i starts (8 - i) pixels right of the letter.
TEST_F(LargeTextTest, SlantedLetterShiftsEachRow) {
  DrawLargeText(0, 0, "A", 15, {.style = 3});
  EXPECT_EQ(Picture(0, 0, 14, 10), (Rows{
                                       "...........##.",
                                       ".........####.",
                                       ".......##..##.",
                                       "......##..##..",
                                       ".....######...",
                                       "....##..##....",
                                       "...##..##.....",
                                       "..............",
                                       "..............",
                                       "..............",
                                   }));
}

// Even styles underline from the letter's unshifted position, 8 x scale + 1
// pixels long, at y + 9 x scale.
TEST_F(LargeTextTest, EvenStylesUnderline) {
  struct Case {
    int scale;
    int style;
    bool underlined;
  };
  for (const Case c : {Case{1, 1, false}, Case{1, 2, true}, Case{1, 3, false},
                       Case{1, 4, true}, Case{2, 2, true}, Case{3, 4, true}}) {
    SCOPED_TRACE(::testing::Message()
                 << "scale " << c.scale << " style " << c.style);
    FillRect(0, 0, 639, 349, 0);
    DrawLargeText(100, 100, "A", 15, {.scale = c.scale, .style = c.style});
    const int line_y = 100 + 9 * c.scale;
    const std::string line = Picture(99, line_y, 8 * c.scale + 3, 1)[0];
    const std::string full = "." + std::string(8 * c.scale + 1, '#') + ".";
    EXPECT_EQ(line, c.underlined ? full : std::string(line.size(), '.'));
    EXPECT_EQ(Picture(99, line_y - 1, 8 * c.scale + 3, 1)[0],
              std::string(8 * c.scale + 3, '.'));
  }
}

// A pattern is used afresh for every run; at scale 2 with 0xAAAA each
// two-pixel block row keeps only its left pixel.
TEST_F(LargeTextTest, PatternAppliesToEveryBlockRun) {
  DrawLargeText(0, 0, "A", 15,
                {.scale = 2, .line_pattern = static_cast<int16_t>(0xAAAA)});
  EXPECT_EQ(Picture(0, 4, 14, 1)[0], "#.#.....#.#...");
  EXPECT_EQ(Picture(0, 8, 14, 1)[0], "#.#.#.#.#.#...");
}

TEST_F(LargeTextTest, DrawsOnlySetPixelsAndNothingWithoutGlyphs) {
  DrawLargeText(0, 0, "", 15);
  DrawLargeText(0, 0, "", 15, {.scale = 3, .style = 2});
  EXPECT_EQ(CountSetPixels(), 0);

  // Codes above 127 have no glyph: they draw nothing but take their place.
  DrawLargeText(0, 0, "\x81\xE1", 15, {.scale = 2});
  EXPECT_EQ(CountSetPixels(), 0);
  DrawLargeText(0, 20,
                "\x81"
                "A",
                15);
  EXPECT_EQ(GetPixel(8 + 1, 20 + 2), 15);

  // The background between set pixels stays as it was.
  FillRect(200, 200, 230, 230, 6);
  DrawLargeText(200, 200, "A", 15, {.scale = 2});
  EXPECT_EQ(GetPixel(200, 200), 6);
  EXPECT_EQ(GetPixel(204, 200), 15);
}

}  // namespace
}  // namespace qx::testing
