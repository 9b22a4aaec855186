// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/text_wrap.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

// Runs WrapLines on a list of lines and a width. Lines already short enough pass unchanged, even
// empty ones. At width 5, "ab cdefghij" keeps the blank after "ab", while "abcde fghij" loses the
// blank that falls at the edge.
TEST(WrapLines, LongLinesBreakAfterABlankOrAtTheScreenEdge) {
  const std::string long_word(170, 'x');
  const struct {
    std::vector<std::string> lines;
    size_t width;
    std::vector<std::string> expected;
  } cases[] = {
      {{"", "abc"}, 80, {"", "abc"}},
      {{long_word},
       80,
       {std::string(80, 'x'), std::string(80, 'x'), std::string(10, 'x')}},
      {{"Zug 4  Sie sind am Zug  14.03.1998"},
       30,
       {"Zug 4  Sie sind am Zug  ", "14.03.1998"}},
      {{"abcde fghij"}, 5, {"abcde", "fghij"}},
      {{"ab cdefghij"}, 5, {"ab ", "cdefg", "hij"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WrapLines(c.lines, c.width), c.expected) << c.lines[0];
}

}  // namespace
}  // namespace qx
