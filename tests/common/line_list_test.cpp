// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/line_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qx {
namespace {

TEST(LineListTest, HoldsEveryLineAsItWasGiven) {
  const std::vector<std::string> lines = {
      "#1", "", "*53", std::string(70000, 'x'), "", "37"};
  LineList list;
  list.reserve(2, 3);  // less room than it takes
  for (const std::string& line : lines) list.push_back(line);
  ASSERT_EQ(list.size(), lines.size());
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(list[i], lines[i]) << i;
  EXPECT_EQ(list.back(), "37");
  EXPECT_EQ(list, lines);
  EXPECT_EQ(list.Strings(), lines);
  // Empty lines count: one fewer or one more is another list.
  EXPECT_FALSE(list ==
               std::vector<std::string>(lines.begin(), lines.end() - 1));
  EXPECT_NE(list, (LineList{"#1", "", "*53"}));
  EXPECT_NE((LineList{"ab", "c"}), (LineList{"a", "bc"}));

  const LineList copy = list;
  list.clear();
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(copy, lines);
}

}  // namespace
}  // namespace qx
