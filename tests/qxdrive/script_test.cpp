// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>

#include "tools/qxdrive/key_names.h"
#include "tools/qxdrive/script.h"

namespace qx {
namespace {

using namespace std::string_literals;

// A name yields the bytes a key press delivers: one code page 437 byte for a character or control
// key, or a zero byte followed by a second code for keys such as Up and F1. "#0#59" spells out the
// same two bytes as "F1".
TEST(KeyBytes, NamesCharactersAndCodes) {
  // The expected bytes are std::string, and the s suffix keeps the literal's length, because a
  // plain C string would end at the leading zero byte.
  const std::pair<const char*, std::string> cases[] = {
      {"Enter", "\r"},
      {"esc", "\x1B"},
      {"Backspace", "\b"},
      {"Up", "\0\x48"s},
      {"End", "\0\x4F"s},
      {"F1", "\0\x3B"s},
      {"F10", "\0\x44"s},
      {"Ctrl+B", "\x02"},
      {"Ctrl+f", "\x06"},
      {"x", "x"},
      {"A", "A"},
      {"1", "1"},
      {"#", "#"},
      {"\xC3\xA4", "\x84"},      // ä
      {"\xE2\x96\xBA", "\x10"},  // ►
      {"#7", "\x07"},
      {"#0#59", "\0\x3B"s},
  };
  for (const auto& [name, bytes] : cases) {
    // An assertion, since the next line dereferences the optional.
    ASSERT_TRUE(KeyBytes(name).has_value()) << name;
    EXPECT_EQ(*KeyBytes(name), bytes) << name;
  }
  // A name must match as a whole: "#7x" fails although "#7" is valid. "#256" does not fit a byte,
  // and the euro sign has no code in the code page.
  for (const char* unknown :
       {"", "F11x", "F0", "Ctrl+1", "#256", "#7x", "\xE2\x82\xAC", "Entr"}) {
    EXPECT_FALSE(KeyBytes(unknown).has_value()) << unknown;
  }
}

// Unlike KeyBytes, which refuses the euro sign, the text conversion puts "?" in its place.
TEST(ScriptTextToCp437, TakesTheScreensGraphicCharacters) {
  // "►Zug◄ ü⌂€": the arrows and the house are glyphs of codes 16, 17, 127.
  EXPECT_EQ(ScriptTextToCp437(
                "\xE2\x96\xBAZug\xE2\x97\x84 \xC3\xBC\xE2\x8C\x82\xE2\x82\xAC"),
            "\x10Zug\x11 \x81\x7F?");
}

// Comment and blank lines yield no entry but still count, so the first command, run, has number 3.
TEST(ParseScript, KeepsLineNumbersWordsAndText) {
  ::setenv("QXD_TEST_MAIL", "/tmp/a mail.txt", 1);
  const auto lines = ParseScript(
      "# a comment\r\n"
      "\r\n"
      "run quorax \"${QXD_TEST_MAIL}\" --x\r\n"
      "   type  two  blanks\n"
      "expect-text 3 4   Zug 1\n"
      "key Enter Up\n"
      "expect-text 24 2 \" Neues Spiel \"\n"
      "type \"quoted\" inside");
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0].number, 3);
  EXPECT_EQ(lines[0].args,
            (std::vector<std::string>{"quorax", "/tmp/a mail.txt", "--x"}));
  EXPECT_EQ(lines[1].number, 4);
  // Only one blank after the command word is the separator; the second belongs to the text.
  EXPECT_EQ(lines[1].rest, " two  blanks");
  EXPECT_EQ(TextArgument(lines[1], 0), " two  blanks");
  EXPECT_EQ(TextArgument(lines[2], 2), "  Zug 1");
  // Quotes around the whole text are dropped and protect its outer blanks; in the next check they
  // enclose only a part and stay.
  EXPECT_EQ(TextArgument(lines[4], 2), " Neues Spiel ");
  EXPECT_EQ(TextArgument(lines[5], 0), "\"quoted\" inside");
  EXPECT_EQ(lines[3].args, (std::vector<std::string>{"Enter", "Up"}));
}

TEST(ParseScript, RejectsMistakesWithTheirLine) {
  const char* bad[] = {
      "frobnicate",
      "key Enter Uup",
      "mouse 1",
      "mouse 1 x",
      "press middle",
      "expect-mode cga",
      "expect-text 1 1",
      "sleep-virtual -1",
      "wait now",
      "run ${QXD_UNSET_VARIABLE}",
      "expect-beeps 1 2",
      // Numbers beyond what the command or an int can take.
      "mouse 2147483648 0",
      "mouse 0 -99999999999999999999",
      "expect-pixel 640 0 1",
      "expect-pixel 0 -1 1",
      "expect-pixel 0 0 256",
      "expect-text 0 1 x",
      "expect-text 26 1 x",
      "expect-text 1 81 x",
      "expect-text 99999999999 1 x",
      "wait-text 1 1",
      "wait-text 26 1 x",
      "expect-beeps -1",
      "expect-beeps 4294967296",
      "expect-exit 256",
      "expect-exit -1",
      "sleep-virtual 1e999",
      "sleep-virtual inf",
      "sleep-virtual nan",
      "sleep-virtual 86401",
      "mouse 1.5 0",
      "expect-exit 0x10",
  };
  for (const char* line : bad) {
    try {
      ParseScript(std::string("wait\n\n") + line + "\n");
      ADD_FAILURE() << "accepted: " << line;
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.line(), 3) << line;
    }
  }
}

// These are the accepted neighbours of values refused above, such as 639 against 640 and 86400
// against 86401.
TEST(ParseScript, TakesNumbersUpToTheirLimits) {
  const auto lines = ParseScript(
      "mouse -2147483648 +2147483647\n"
      "expect-pixel 639 349 255\n"
      "expect-text 25 80 x\n"
      "expect-exit 255\n"
      "expect-beeps 2147483647\n"
      "sleep-virtual 86400\n"
      "sleep-virtual 0.05\n");
  ASSERT_EQ(lines.size(), 7u);
  // Written as a difference because 2147483648 does not fit an int.
  EXPECT_EQ(IntArgument(lines[0], 0), -2147483647 - 1);
  EXPECT_EQ(IntArgument(lines[0], 1), 2147483647);
  EXPECT_EQ(IntArgument(lines[1], 2), 255);
  EXPECT_EQ(IntArgument(lines[2], 1), 80);
  EXPECT_EQ(NumberArgument(lines[5], 0), 86400);
  EXPECT_EQ(NumberArgument(lines[6], 0), 0.05);
}

}  // namespace
}  // namespace qx
