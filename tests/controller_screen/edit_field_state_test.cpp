// SPDX-License-Identifier: GPL-3.0-or-later
// The entry field's step: where the mark opens, typing up to the field's
// room, the ignored umlauts, Backspace, Home and End, and the keys that end
// the entry.
#include "board_screen/edit_field_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"

namespace qx {
namespace {

// Checks the entry field as a plain state machine, without screen or key queue. StartEditField
// builds a state from a text and a width, and StepEditField turns a state and one key into the
// next one. The state carries the text, the mark, the key that ended the entry and how much has to
// be redrawn. The table test feeds a case's keys in order, each to the result of the one before,
// and compares only the final state.
TEST(EditFieldStateTest, MarkOpensAfterTheTextOrOnTheLastColumn) {
  EXPECT_EQ(StartEditField("", 50).mark, 0);
  EXPECT_EQ(StartEditField("abc", 50).mark, 3);
  // The mark is an offset from 0, so four characters in a width of 4 would put it at 4, outside
  // the field; it is held at 3. A text already longer than the field gets no such correction and
  // keeps the mark at its length, 6.
  EXPECT_EQ(StartEditField("abcd", 4).mark, 3) << "text fills the field";
  EXPECT_EQ(StartEditField("abcdef", 4).mark, 6) << "text beyond the field";
  EXPECT_EQ(StartEditField("abc", 50).redraw, FieldRedraw::kWhole);
}

// An empty finished_by means that the entry is still open after the last key.
struct FieldCase {
  const char* what;
  std::string start;
  int width;
  std::vector<std::string> keys;
  std::string text;
  int mark;
  std::string finished_by;
  FieldRedraw redraw;  // of the last key
};

TEST(EditFieldStateTest, KeysChangeTextMarkAndEnd) {
  const std::string home = ExtendedKey(kScanHome);
  const std::string end = ExtendedKey(kScanEnd);
  const std::string backspace = "\b";
  // A width of 4 takes three typed characters: "d" after "abc" is dropped but still asks for
  // kTextAndMark, while a start text beyond the width gives kNothing.
  const std::vector<FieldCase> cases = {
      {"typing", "ab", 50, {"c"}, "abc", 3, "", FieldRedraw::kTextAndMark},
      {"code 127 and up are typed",
       "",
       50,
       {"\x7f", "\xe1"},
       "\x7f\xe1",
       2,
       "",
       FieldRedraw::kTextAndMark},
      {"the last column stays free",
       "abc",
       4,
       {"d"},
       "abc",
       3,
       "",
       FieldRedraw::kTextAndMark},
      {"a longer start text takes nothing",
       "abcdef",
       4,
       {"x"},
       "abcdef",
       6,
       "",
       FieldRedraw::kNothing},
      {"umlauts are ignored",
       "a",
       50,
       {"\x81", "\x9a", "\x84", "\x8e", "\x94", "\x99"},
       "a",
       1,
       "",
       FieldRedraw::kNothing},
      {"backspace", "abc", 50, {backspace}, "ab", 2, "", FieldRedraw::kErased},
      {"backspace on an empty field",
       "",
       50,
       {backspace},
       "",
       0,
       "",
       FieldRedraw::kNothing},
      {"backspace with the mark home",
       "abc",
       50,
       {home, backspace},
       "abc",
       0,
       "",
       FieldRedraw::kNothing},
      {"home", "abc", 50, {home}, "abc", 0, "", FieldRedraw::kTextAndMark},
      {"typing after home appends, mark from home",
       "ab",
       50,
       {home, "c"},
       "abc",
       1,
       "",
       FieldRedraw::kTextAndMark},
      {"end", "abc", 50, {home, end}, "abc", 3, "", FieldRedraw::kWhole},
      {"unused control codes",
       "a",
       50,
       {"\x01", "\x07", "\n", "\x1a"},
       "a",
       1,
       "",
       FieldRedraw::kNothing},
      {"nothing read", "a", 50, {""}, "a", 1, "", FieldRedraw::kNothing},
      {"enter",
       "ab",
       50,
       {kEnterKey},
       "ab",
       2,
       kEnterKey,
       FieldRedraw::kNothing},
      {"tab", "ab", 50, {kTabKey}, "ab", 2, kTabKey, FieldRedraw::kNothing},
      {"escape",
       "ab",
       50,
       {kEscapeKey},
       "ab",
       2,
       kEscapeKey,
       FieldRedraw::kNothing},
      {"code 2", "", 50, {"\x02"}, "", 0, "\x02", FieldRedraw::kNothing},
      {"code 6", "", 50, {"\x06"}, "", 0, "\x06", FieldRedraw::kNothing},
      {"an extended key",
       "ab",
       50,
       {ExtendedKey(kScanUp)},
       "ab",
       2,
       ExtendedKey(kScanUp),
       FieldRedraw::kNothing},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.what);
    EditFieldState field = StartEditField(c.start, c.width);
    for (const std::string& key : c.keys) {
      // A key that ends the entry must be the last of its case, because no step from a finished
      // state is covered here.
      ASSERT_TRUE(field.finished_by.empty());
      // The whole state is replaced, so redraw speaks for this key alone: {home, end} ends with
      // kWhole, not with the kTextAndMark of Home.
      field = StepEditField(field, c.width, key);
    }
    EXPECT_EQ(field.text, c.text);
    EXPECT_EQ(field.mark, c.mark);
    EXPECT_EQ(field.finished_by, c.finished_by);
    EXPECT_EQ(field.redraw, c.redraw);
  }
}

}  // namespace
}  // namespace qx
