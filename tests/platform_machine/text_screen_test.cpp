// SPDX-License-Identifier: GPL-3.0-or-later
// The 80x25 text grid over the 640x350 plane and in text mode; the fonts.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/fonts.h"
#include "platform/machine.h"
#include "platform/run_error.h"
#include "platform/text_screen.h"
#include "platform/video.h"
#include "tests/support/test_machine.h"

namespace qx {
namespace {

// Prints through Locate and Print and checks the result by reading cells, pixels and the cursor
// back, in the 640x350, text and 320x200 modes. The calls act on one global Machine, so the order
// of mode, colour, position and output calls matters within a test. SetUp gives the fixture tests
// a plane filled with colour 3 and text in 15 on 3, so a cell still wholly in 3 shows no glyph.
// Rows and columns count from 1, pixels from 0. The last test reads the font tables directly.
constexpr int kA = 'A';
constexpr int kSpace = ' ';

class TextScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateTestMachine();
    SetVideoMode(VideoMode::kEga640x350, Picture::kClear);
    FillRect(0, 0, 639, 349, 3);
    SetTextColour(15, 3);
  }
  // The text of a row as read back from its pixels.
  static std::string RowText(int row, int from, int count) {
    std::string text;
    for (int col = from; col < from + count; ++col) {
      text += static_cast<char>(ReadCellCharacter(row, col));
    }
    return text;
  }
  static bool CellIsBackground(int row, int col, int colour) {
    // A cell is 8 pixels wide and 14 high: row 10, column 1 covers y 126 to 139 and x 0 to 7.
    for (int y = (row - 1) * 14; y < row * 14; ++y)
      for (int x = (col - 1) * 8; x < col * 8; ++x)
        if (GetPixel(x, y) != colour) return false;
    return true;
  }
};

TEST_F(TextScreenTest, GlyphLandsInItsCellWithForegroundAndBackground) {
  SetTextColour(14, 1);
  Locate(3, 7);
  Print("A", LineEnd::kNone);
  const int x0 = 6 * 8, y0 = 2 * 14;
  for (int i = 0; i < 14; ++i) {
    for (int b = 0; b < 8; ++b) {
      // Bit 7 is the leftmost pixel of a glyph row, so b = 0 tests 0x80 and b = 7 tests 0x01.
      bool on = kFont8x14[kA][i] & (0x80 >> b);
      ASSERT_EQ(GetPixel(x0 + b, y0 + i), on ? 14 : 1) << i << "," << b;
    }
  }
  EXPECT_EQ(GetPixel(x0 - 1, y0), 3);
  EXPECT_EQ(GetPixel(x0 + 8, y0), 3);
  EXPECT_EQ(CursorRow(), 3);
  EXPECT_EQ(CursorColumn(), 8);
}

TEST_F(TextScreenTest, EveryCodeReadsBackAsAGlyphOfTheSameShape) {
  // All 256 codes, control characters included, with changing colours.
  for (int code = 0; code < 256; ++code) {
    // Colour 3 is the background here; codes 3, 19, 35 and so on would vanish in it and take 0
    // instead.
    SetTextColour(code % 16 == 3 ? 0 : code % 16, 3);
    Locate(1 + code / 80, 1 + code % 80);
    Print(std::string(1, static_cast<char>(code)), LineEnd::kNone);
  }
  for (int code = 0; code < 256; ++code) {
    int read = ReadCellCharacter(1 + code / 80, 1 + code % 80);
    ASSERT_GE(read, 0) << code;
    if (std::memcmp(kFont8x14[code], kFont8x14[219], 14) == 0 ||
        std::memcmp(kFont8x14[code], kFont8x14[0], 14) == 0) {
      EXPECT_EQ(read, ' ') << code;  // one colour only: read as a blank
    } else {
      // Codes may share a glyph, so the shape is compared and not the code.
      EXPECT_EQ(std::memcmp(kFont8x14[read], kFont8x14[code], 14), 0)
          << code << " read as " << read;
    }
  }
  SetTextColour(15, 3);
  Locate(10, 1);
  Print("Spiel-Msg abschicken \x84\x94\x81\xE1", LineEnd::kNone);
  EXPECT_EQ(RowText(10, 1, 25), "Spiel-Msg abschicken \x84\x94\x81\xE1");
  EXPECT_EQ(ReadCellCharacter(0, 1), -1);
  EXPECT_EQ(ReadCellCharacter(1, 81), -1);
}

TEST_F(TextScreenTest, ControlCodesAreDrawnNotExecuted) {
  Locate(5, 1);
  Print("a\r\n\a\tb", LineEnd::kNone);
  // Six codes take six cells: the row stays 5 and the cursor ends in column 7.
  EXPECT_EQ(CursorRow(), 5);
  EXPECT_EQ(CursorColumn(), 7);
  EXPECT_EQ(ReadCellCharacter(5, 2), '\r');
  EXPECT_EQ(ReadCellCharacter(5, 6), 'b');
  EXPECT_EQ(Machine::Get().state().beep_count, 0u);
}

TEST_F(TextScreenTest, PendingWrapAfterColumnEighty) {
  const std::string full(80, 'x');
  // 80 characters then a line end: the next row, no empty row between.
  Locate(5, 1);
  Print(full, LineEnd::kNone);
  // Column 80 leaves the cursor where it is; the move to the next row waits for the next character
  // or line end.
  EXPECT_EQ(CursorRow(), 5);
  EXPECT_EQ(CursorColumn(), 80);
  // The waiting wrap and the line end together make one step, so this lands on row 6 and not 7.
  Print("", LineEnd::kNewLine);
  EXPECT_EQ(CursorRow(), 6);
  EXPECT_EQ(CursorColumn(), 1);
  Print("y", LineEnd::kNone);
  EXPECT_EQ(ReadCellCharacter(6, 1), 'y');

  // 80 characters then one more: it wraps to column 1 of the next row.
  Locate(8, 1);
  Print(full + "z", LineEnd::kNewLine);
  EXPECT_EQ(ReadCellCharacter(9, 1), 'z');
  EXPECT_EQ(CursorRow(), 10);
  EXPECT_TRUE(CellIsBackground(10, 1, 3));

  // Locate cancels a pending wrap.
  Locate(12, 75);
  // Six characters from column 75 end in column 80 and leave a wrap waiting, which would put the w
  // on row 14 if Locate kept it.
  Print("123456", LineEnd::kNone);
  Locate(13, 1);
  Print("w", LineEnd::kNone);
  EXPECT_EQ(ReadCellCharacter(13, 1), 'w');
  EXPECT_TRUE(CellIsBackground(14, 1, 3));
}

TEST_F(TextScreenTest, LineEndOrWrapOnTheLastRowScrollsTheWindow) {
  Locate(1, 1);
  Print("top", LineEnd::kNone);
  Locate(24, 1);
  Print("menu", LineEnd::kNone);
  Locate(25, 1);
  Print("last", LineEnd::kNewLine);  // line end on row 25
  EXPECT_EQ(CursorRow(), 25);
  EXPECT_EQ(RowText(24, 1, 4), "last");
  EXPECT_EQ(RowText(23, 1, 4), "menu");
  EXPECT_TRUE(CellIsBackground(25, 1, 3));

  // A full last row with a line end scrolls once, not twice.
  Locate(25, 1);
  Print(std::string(80, 'q'), LineEnd::kNewLine);
  EXPECT_EQ(ReadCellCharacter(24, 80), 'q');
  // "last" moves from row 24 to 23; a second scroll would have taken it to 22.
  EXPECT_EQ(RowText(23, 1, 4), "last");
  // A wrap on the last row scrolls too.
  Locate(25, 80);
  Print("ef", LineEnd::kNone);
  EXPECT_EQ(ReadCellCharacter(24, 80), 'e');
  EXPECT_EQ(ReadCellCharacter(25, 1), 'f');

  // A window of rows 2..23 scrolls only those rows.
  SetVideoMode(VideoMode::kEga640x350, Picture::kClear);
  FillRect(0, 0, 639, 349, 3);
  Locate(1, 1);
  Print("one", LineEnd::kNone);
  Locate(24, 1);
  Print("msg", LineEnd::kNone);
  // Rows 1 and 24 are written before the window shuts them out, and must stay put when row 23
  // scrolls to 22.
  SetTextWindow(2, 23);
  Locate(23, 1);
  Print("end", LineEnd::kNewLine);
  EXPECT_EQ(RowText(1, 1, 3), "one");
  EXPECT_EQ(RowText(22, 1, 3), "end");
  EXPECT_EQ(RowText(24, 1, 3), "msg");
}

TEST_F(TextScreenTest, TextModeWritesCellsAndLeavesThePlane) {
  SetVideoMode(VideoMode::kText80x25, Picture::kClear);
  SetTextColour(7, 0);
  Locate(2, 3);
  Print("Ende", LineEnd::kNewLine);
  const MachineState& state = Machine::Get().state();
  // The array counts from 0, so row 2, column 3 is text[1][2].
  EXPECT_EQ(state.text[1][2].ch, 'E');
  EXPECT_EQ(state.text[1][2].fg, 7);
  EXPECT_EQ(ReadCellCharacter(2, 6), 'e');
  EXPECT_EQ(CursorRow(), 3);
  // Pixel x 16, y 14 is the top left of that same cell on the plane and still holds SetUp's 3.
  EXPECT_EQ(state.ega[14][16], 3) << "the plane keeps its picture";
}

TEST_F(TextScreenTest, TitleModeHasFortyColumnsOfEightByEightGlyphs) {
  SetVideoMode(VideoMode::kVga320x200, Picture::kClear);
  SetTextColour(15, 0);
  Print("QUORAX Loading...", LineEnd::kNewLine);
  const uint8_t* vga = VgaMemory();
  for (int i = 0; i < 8; ++i) {
    for (int b = 0; b < 8; ++b) {
      bool on = kFont8x8['Q' + 0][i] & (0x80 >> b);
      ASSERT_EQ(vga[i * kVgaWidth + b], on ? 15 : 0) << i << "," << b;
    }
  }
  EXPECT_EQ(ReadCellCharacter(1, 8), 'L');
  EXPECT_EQ(CursorRow(), 2);
  // Forty dashes fill row 2, so the x takes the waiting wrap to row 3.
  Print(std::string(40, '-') + "x", LineEnd::kNone);
  EXPECT_EQ(ReadCellCharacter(2, 40), '-');
  EXPECT_EQ(ReadCellCharacter(3, 1), 'x');
  EXPECT_EQ(ReadCellCharacter(2, 41), -1);
  EXPECT_EQ(Machine::Get().state().ega[0][0], 3)
      << "the 640x350 plane is untouched";
}

TEST_F(TextScreenTest, LocateClampsAndBadColoursAreIllegalCalls) {
  Locate(0, 200);
  EXPECT_EQ(CursorRow(), 1);
  EXPECT_EQ(CursorColumn(), 80);
  Locate(99, -4);
  EXPECT_EQ(CursorRow(), 25);
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_THROW(SetTextColour(16, 3), RunError);
  EXPECT_THROW(SetTextColour(4, -1), RunError);
}

TEST(Fonts, AreTheStandardPcTables) {
  const uint8_t a8[8] = {0x30, 0x78, 0xCC, 0xCC, 0xFC, 0xCC, 0xCC, 0x00};
  EXPECT_EQ(std::memcmp(kFont8x8[kA], a8, 8), 0);
  bool leftmost = false;
  for (uint8_t row : kFont8x8[kA]) leftmost = leftmost || (row & 0x80);
  EXPECT_TRUE(leftmost) << "large text relies on bit 7 of 'A'";
  const uint8_t a14[14] = {0x00, 0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6,
                           0xFE, 0xC6, 0xC6, 0xC6, 0x00, 0x00, 0x00};
  EXPECT_EQ(std::memcmp(kFont8x14[kA], a14, 14), 0);
  // Glyph 219 is solid, which the read-back test uses as its one-colour pattern.
  for (int i = 0; i < 14; ++i) EXPECT_EQ(kFont8x14[219][i], 0xFF);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(kFont8x8[kSpace][i], 0);
}

}  // namespace
}  // namespace qx
