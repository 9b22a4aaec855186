// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/text_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/run_error.h"
#include "tests/platform_files/scratch_drive.h"

namespace qx {
namespace {

// The scratch drive lets Put write T.TXT, which the readers then open as C:\T.TXT.
class TextReaderTest : public testing::ScratchDrive {};

// Each letter of `reads` is one read: I item, N number, L line, P the quick
// plain item where there is one, else an item. A number is shown with %g;
// "!62" marks input past the end.
struct Case {
  const char* name;
  std::string content;
  const char* reads;
  // One entry for each read up to the first error. The error's entry is the last one, so letters
  // after it in `reads` have none.
  std::vector<std::string> expected;
};

TEST_F(TextReaderTest, ReadsItemsNumbersAndLines) {
  // The long contents place a CR as byte 65536 and what follows it as byte 65537, the two sides of
  // a 65536-byte chunk: 65535 x's and the CR, or a quote, 65534 x's and the CR, or 65533 blanks,
  // "12" and the CR. Changing a length by one moves the pair off the boundary and the case no
  // longer tests it.
  const Case cases[] = {
      {"quoted item keeps commas",
       "\"C:\\X,P\\\" , rest\r\n",
       "II",
       {"C:\\X,P\\", "rest"}},
      {"unquoted item trims",
       "  \tab c  ,d  \r\nnext\r\n",
       "IIL",
       {"ab c", "d", "next"}},
      {"tab inside an item is kept", "a\tb\t\r\n", "I", {"a\tb\t"}},
      {"comma leaves the rest of the line",
       "C:\\XP\\,rest of it\r\nline2\r\n",
       "ILL",
       {"C:\\XP\\", "rest of it", "line2"}},
      {"empty items", ",\r\n\r\nz", "IIII", {"", "", "", "z"}},
      {"LF line ends", "x\ny\n", "IL", {"x", "y"}},
      {"a move list's items next to other ones",
       "#1\r\n*53,37\r\n**4\n40 \r\n\t#2\r\n\"9\"\r\na\rb\r\n7\r",
       "IIIIIIIII",
       {"#1", "*53", "37", "**4", "40", "#2", "9", "a\rb", "7\r"}},
      {"quoted item then line end", "\"q\"  \r\nL2\r\n", "IL", {"q", "L2"}},
      {"line reader keeps everything",
       "  a, \"b\"  \r\n",
       "L",
       {"  a, \"b\"  "}},
      {"lone CR stays in a line", "a\rb\r\n", "L", {"a\rb"}},
      {"numbers with signs and points",
       " 1,-2.5 , +3\r\n\r\n  .5 7x\r\n",
       "NNNNN",
       {"1", "-2.5", "3", "0.5", "7"}},
      {"number ends at a blank", "12 34\r\n", "NN", {"12", "34"}},
      {"number line form", " 0 \r\n-3 \r\n", "NNL", {"0", "-3", "!62"}},
      {"comma after a number", "5,rest\r\n", "NL", {"5", "rest"}},
      {"not a number", "abc,\r\n", "N", {"0"}},
      {"last line without line end", "a,b", "III", {"a", "b", "!62"}},
      {"empty file", "", "I", {"!62"}},
      {"only line ends before a number", "\r\n\r\n", "N", {"!62"}},
      {"line past the end", "a\r\n", "IL", {"a", "!62"}},
      {"quoted numbers read as their number",
       "\"12\",\" -3.5 \"\r\n  \"7\"  \r\n\"x\"\"\",4",
       "NNNNNN",
       {"12", "-3.5", "7", "0", "0", "4"}},
      {"quoted number runs over a blank and a comma",
       "\"1 2,3\" 9\r\n",
       "NN",
       {"1", "9"}},
      {"quoted item runs over line ends",
       "\"a\r\nb\"\r\nc\r\n",
       "IL",
       {"a\nb", "c"}},
      {"end-of-file mark ends the text",
       "a,b\x1a,c\r\nd\r\n",
       "III",
       {"a", "b", "!62"}},
      {"end-of-file mark in a line", "ab\x1a\r\n", "LL", {"ab", "!62"}},
      {"end-of-file mark first",
       "\x1a"
       "1\r\n",
       "N",
       {"!62"}},
      {"CR LF across the read chunk",
       std::string(65535, 'x') + "\r\ny\r\n",
       "LL",
       {std::string(65535, 'x'), "y"}},
      {"lone CR at the chunk end",
       std::string(65535, 'x') + "\ry\n",
       "L",
       {std::string(65535, 'x') + "\ry"}},
      {"item ends at a CR LF across the read chunk",
       std::string(65535, 'x') + "\r\ny,z\r\n",
       "III",
       {std::string(65535, 'x'), "y", "z"}},
      {"quoted item folds a CR LF across the read chunk",
       "\"" + std::string(65534, 'x') + "\r\ny\",z\r\n",
       "II",
       {std::string(65534, 'x') + "\ny", "z"}},
      {"number ends at a CR LF across the read chunk",
       std::string(65533, ' ') + "12\r\n3\r\n",
       "NN",
       {"12", "3"}},
      {"item longer than a read chunk",
       std::string(200000, 'x') + ",y\n",
       "II",
       {std::string(200000, 'x'), "y"}},
      {"CRs before a line end", "a\r\r\nb\r\r", "LL", {"a\r", "b\r\r"}},
  };
  // Each case reads a file and the same bytes in memory.
  auto read_all = [](TextReader& reader, const char* reads) {
    // The reader comes by reference and is not reset here, so the reads follow one another through
    // the text and the caller must hand it over at the start.
    std::vector<std::string> got;
    for (const char* read = reads; *read != '\0'; ++read) {
      try {
        if (*read == 'I') {
          got.push_back(reader.ReadItem());
        } else if (*read == 'P') {
          const std::string_view plain = reader.ReadPlainItem();
          // An empty view means that there was no plain item to take, and the item reader tries at
          // the same place. This works only if the failed try consumed nothing: for the content
          // ",\r\n\r\nz" a skipped empty item would make the list one entry short.
          got.push_back(plain.empty() ? reader.ReadItem() : std::string(plain));
        } else if (*read == 'L') {
          got.push_back(reader.ReadLine());
        } else {
          char text[32];
          // %g drops a plus sign and adds a leading zero, so "+3" is expected as "3" and ".5" as
          // "0.5".
          std::snprintf(text, sizeof text, "%g", reader.ReadNumber());
          got.push_back(text);
        }
      } catch (const RunError& error) {
        // Only a RunError becomes an entry; another exception leaves the lambda and fails the
        // test.
        got.push_back("!" + std::to_string(error.code()));
        break;
      }
    }
    return got;
  };
  for (const Case& c : cases) {
    // Each case overwrites the same file, so the readers opened below see this case's bytes.
    Put("T.TXT", c.content);
    TextReader file("C:\\T.TXT");
    EXPECT_EQ(read_all(file, c.reads), c.expected) << c.name;
    TextReader memory = TextReader::FromBytes(c.content);
    EXPECT_EQ(read_all(memory, c.reads), c.expected)
        << c.name << " (in memory)";
    TextReader whole = TextReader::ReadWhole("C:\\T.TXT");
    EXPECT_EQ(read_all(whole, c.reads), c.expected) << c.name << " (whole)";
    // The first pass may have ended in error 62; after Rewind the text must read in full again,
    // with the same error at the same place.
    whole.Rewind();
    EXPECT_EQ(read_all(whole, c.reads), c.expected)
        << c.name << " (whole, again)";
    // The quick way reads every item as the item reader does.
    std::string quick_reads = c.reads;
    // Only the item reads change; L and N stay, so plain items are also tried between lines and
    // numbers.
    std::replace(quick_reads.begin(), quick_reads.end(), 'I', 'P');
    whole.Rewind();
    EXPECT_EQ(read_all(whole, quick_reads.c_str()), c.expected)
        << c.name << " (whole, plain items)";
    // A new reader is needed here, because one opened on the file in pieces cannot be rewound.
    TextReader quick_file("C:\\T.TXT");
    EXPECT_EQ(read_all(quick_file, quick_reads.c_str()), c.expected)
        << c.name << " (plain items from the file)";
  }
}

TEST_F(TextReaderTest, OpenErrorsPassThrough) {
  // The constructor itself has to throw, as nothing is read in the lambda. A missing file in an
  // existing directory gives 53, a missing directory 76.
  EXPECT_EQ(testing::ErrorOf([] { TextReader reader("C:\\NONE.TXT"); }), 53);
  EXPECT_EQ(testing::ErrorOf([] { TextReader reader("C:\\NODIR\\NONE.TXT"); }),
            76);
  EXPECT_EQ(testing::ErrorOf([] { TextReader::ReadWhole("C:\\NONE.TXT"); }),
            53);
  EXPECT_EQ(
      testing::ErrorOf([] { TextReader::ReadWhole("C:\\NODIR\\NONE.TXT"); }),
      76);
}

TEST_F(TextReaderTest, OnlyATextHeldWholeStartsAgain) {
  Put("T.TXT", "a\r\n");
  TextReader pieces("C:\\T.TXT");
  // Refused even before the first read, when the reader still stands at the start.
  EXPECT_THROW(pieces.Rewind(), std::logic_error);
}

TEST_F(TextReaderTest, FindsAnItemOrALineAsReadingThemWould) {
  struct Case {
    std::string content, wanted;
    // The results expected of FindItem and FindLine. They differ where the two readers do: " M  "
    // is the item "M" but only matches as a line with its blanks, and "a\nb" can be one item when
    // quoted but never a line. A match must cover the whole item or line, so "xM" does not contain
    // "M".
    bool item, line;
  };
  const Case cases[] = {
      {"x, \"M,N\" \r\nrest", "M,N", true, false},
      {"x\r\n M  \r\nrest", "M", true, false},
      {"x\r\n M  \r\nrest", " M  ", false, true},
      {"x\r\nM", "M", true, true},
      {"\"a\r\nb\"", "a\nb", true, false},
      {"a\r\nb", "a\nb", false, false},
      {"xM\r\n", "M", false, false},
      {"M\x1a\r\n", "M", true, true},
      {"\x1aM\r\n", "M", false, false},
  };
  for (const Case& c : cases) {
    Put("T.TXT", c.content);
    for (int whole = 0; whole < 2; ++whole) {
      // Searching moves the reader forward, so the item search and the line search each get a
      // fresh one.
      TextReader items =
          whole ? TextReader::ReadWhole("C:\\T.TXT") : TextReader("C:\\T.TXT");
      // FindItem throws when there is not even a first item, as in "\x1aM", where the end-of-file
      // mark comes first. The lambda counts that as not found.
      const bool item = [&] {
        try {
          return items.FindItem(c.wanted);
        } catch (const RunError&) {
          return false;
        }
      }();
      EXPECT_EQ(item, c.item) << c.content << (whole ? " (whole)" : "");
      TextReader lines =
          whole ? TextReader::ReadWhole("C:\\T.TXT") : TextReader("C:\\T.TXT");
      // Not wrapped like the item search: at the end of the text FindLine has to return false,
      // since a RunError here would fail the test.
      EXPECT_EQ(lines.FindLine(c.wanted), c.line)
          << c.content << (whole ? " (whole)" : "");
    }
  }
  // The first item is always read.
  TextReader empty = TextReader::FromBytes("");
  // Checks the error itself, which the loop above turns into false.
  EXPECT_EQ(testing::ErrorOf([&] { empty.FindItem("M"); }), 62);
}

}  // namespace
}  // namespace qx
