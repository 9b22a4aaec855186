// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>
#include <vector>

#include "board_screen/screen_helpers.h"
#include "platform/input.h"
#include "platform/text_screen.h"
#include "tests/controller_screen/screen_fixture.h"

namespace qx::testing {
namespace {

using PrintCentredTest = ScreenTest;

// A text whose ends can be told apart: "<---...--->" of the given length.
std::string Marked(int length) {
  return "<" + std::string(length - 2, '-') + ">";
}

TEST_F(PrintCentredTest, StartsAtHalfTheSpareColumnsRoundedToEven) {
  struct Case {
    int length;
    int first_column;
  };
  for (const Case c : {Case{36, 22}, Case{37, 22}, Case{35, 22}, Case{40, 20},
                       Case{79, 1}, Case{80, 1}}) {
    SCOPED_TRACE(c.length);
    SetTextColour(15, 3);
    PrintCentred(Marked(c.length), 10);
    EXPECT_EQ(ReadCellCharacter(10, c.first_column), '<');
    EXPECT_EQ(ReadCellCharacter(10, c.first_column + c.length - 1), '>');
    // The line is ended: the cursor stands at the start of the next row.
    EXPECT_EQ(CursorRow(), 11);
    EXPECT_EQ(CursorColumn(), 1);
  }
}

// Row 25 is printed without a line end, and a text that fills or exceeds the
// row is cut at column 80, so nothing wraps and the screen never scrolls.
TEST_F(PrintCentredTest, FullRowsNeverScroll) {
  SetTextColour(15, 3);
  Locate(24, 1);
  Print("M", LineEnd::kNone);
  PrintCentred(Marked(80), 25);
  EXPECT_EQ(ReadCellCharacter(25, 1), '<');
  EXPECT_EQ(ReadCellCharacter(25, 80), '>');
  EXPECT_EQ(ReadCellCharacter(24, 1), 'M');

  PrintCentred(std::string(90, 'x'), 25);
  EXPECT_EQ(ReadCellCharacter(25, 80), 'x');
  EXPECT_EQ(ReadCellCharacter(24, 1), 'M');

  PrintCentred(std::string(85, 'y'), 12);
  EXPECT_EQ(ReadCellCharacter(12, 80), 'y');
  EXPECT_NE(ReadCellCharacter(13, 1), 'y');
}

class EditFieldTest : public ScreenTest {
 protected:
  // The callers' field: row 25, column 15, width 50, colours 15 on 3.
  std::string Edit(std::string text, const std::vector<std::string>& keys) {
    PushKeys(keys);
    EditField(25, 15, 50, 15, 3, text, key_);
    return text;
  }
  std::string key_;
};

constexpr char kMark = '\xFE';

TEST_F(EditFieldTest, KeysEditTheTextOrFinish) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> keys;
    std::string result;
    std::string key;
  };
  const std::string x49(49, 'a');
  const std::string x50 = std::string(48, 'a') + "bc";
  const std::vector<Case> cases = {
      {"typing", "", {"ab 9"}, "ab 9", ""},
      {"umlauts ignored, sharp s kept",
       "ab",
       {"\x81", "\x9A", "\x84", "\x8E", "\x94", "\x99", "\xE1", "\xFF"},
       "ab\xE1\xFF",
       ""},
      {"home keeps appending", "abc", {Ext(71), "x"}, "abcx", ""},
      {"backspace", "abc", {"\b", "\b"}, "a", ""},
      {"backspace in the first column", "", {"\b", "q"}, "q", ""},
      {"control characters ignored", "a", {"\x01", "\x07", "\x1f"}, "a", ""},
      {"49 characters, the 50th ignored", x49, {"z"}, x49, ""},
      {"50 characters need two backspaces",
       x50,
       {"q", "\b", "r", "\b", "s"},
       std::string(48, 'a') + "s",
       ""},
      {"tab finishes", "abc", {"\t", "z"}, "abc", "\t"},
      {"escape finishes", "abc", {"\x1b", "z"}, "abc", "\x1b"},
      {"ctrl-b finishes", "abc", {"\x02"}, "abc", "\x02"},
      {"ctrl-f finishes", "abc", {"\x06"}, "abc", "\x06"},
      {"other extended key finishes", "abc", {Ext(72)}, "abc", Ext(72)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearKeys();
    std::vector<std::string> keys = c.keys;
    if (c.key.empty()) keys.push_back("\r");
    const std::string finishing = c.key.empty() ? "\r" : c.key;
    EXPECT_EQ(Edit(c.text, keys), c.result);
    EXPECT_EQ(key_, finishing);
  }
}

TEST_F(EditFieldTest, ShowsTextDotsAndMark) {
  Edit("ab\xE1", {"\r"});
  EXPECT_EQ(CellText(25, 15, 5), "ab\xE1" + std::string(1, kMark) + ".");
  EXPECT_EQ(ReadCellCharacter(25, 64), '.');
  EXPECT_TRUE(CellHasColour(25, 15, 15));
  EXPECT_TRUE(CellHasColour(25, 15, 3));

  // A full field shows its mark on the last character.
  Edit(std::string(50, 'a'), {"\r"});
  EXPECT_EQ(CellText(25, 62, 3), "aa" + std::string(1, kMark));

  Edit(std::string(48, 'a'), {"y", "z", "\r"});
  EXPECT_EQ(CellText(25, 62, 3), "ay" + std::string(1, kMark));
}

TEST_F(EditFieldTest, HomeMovesOnlyTheMarkAndEndPutsItBack) {
  const std::string mark(1, kMark);
  Edit("abc", {Ext(71), "x", "\r"});
  EXPECT_EQ(key_, "\r");
  EXPECT_EQ(CellText(25, 15, 5), "a" + mark + "cx.");

  Edit("abc", {Ext(71), "x", Ext(79), "\r"});
  EXPECT_EQ(CellText(25, 15, 6), "abcx" + mark + ".");
}

TEST_F(EditFieldTest, BackspaceRestoresDotAndBlanksAfterField) {
  Locate(25, 65);
  Print("Z", LineEnd::kNone);
  Edit("abc", {"\b", "\r"});
  EXPECT_EQ(CellText(25, 15, 4), "ab" + std::string(1, kMark) + ".");
  EXPECT_NE(ReadCellCharacter(25, 65), 'Z');
  EXPECT_FALSE(CellHasColour(25, 65, 15));
}

// A refused character is still answered by a redraw that ends after the
// mark; an ignored control character prints nothing.
TEST_F(EditFieldTest, CharacterBeyondCapacityRedraws) {
  // Backspace leaves the cursor after the blank in column 65.
  Edit(std::string(50, 'a'), {"\b", "\x01", "\t"});
  EXPECT_EQ(CursorColumn(), 66);
  Edit(std::string(50, 'a'), {"\b", "z", "\t"});
  EXPECT_EQ(CursorColumn(), 64);
}

// A text longer than the field is shown up to column 80; the mark beyond it
// is not shown and nothing wraps into the next row or scrolls the screen.
TEST_F(EditFieldTest, OverlongTextIsClippedAtColumnEighty) {
  Locate(24, 1);
  SetTextColour(15, 3);
  Print("M", LineEnd::kNone);
  std::string text;
  for (int i = 0; i < 70; ++i) text += static_cast<char>('A' + i % 26);
  EXPECT_EQ(Edit(text, {"q", "\r"}), text);
  EXPECT_EQ(ReadCellCharacter(25, 80), text[65]);
  EXPECT_EQ(ReadCellCharacter(24, 1), 'M');
  EXPECT_EQ(CursorRow(), 25);

  EXPECT_EQ(Edit(text, {"\b", "\r"}), text.substr(0, 69));
  EXPECT_EQ(ReadCellCharacter(24, 1), 'M');
}

}  // namespace
}  // namespace qx::testing
