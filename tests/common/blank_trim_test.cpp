// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/blank_trim.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

// Compares TrimSpaces with expected texts to show that blanks go at both ends only, while inner
// blanks, tabs and carriage returns stay, even a carriage return laid bare by trimming.
TEST(TrimSpacesTest, CutsBlanksOnlyAtBothEnds) {
  struct Case {
    std::string_view text;
    std::string_view trimmed;
  };
  const Case cases[] = {
      {"", ""},
      {"   ", ""},
      {"a", "a"},
      {"  ich@example.org ", "ich@example.org"},
      {"Hans  Muster", "Hans  Muster"},
      {"\tTab\t", "\tTab\t"},  // only blanks go
      {" \r ", "\r"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TrimSpaces(c.text), c.trimmed) << '"' << c.text << '"';
}

}  // namespace
}  // namespace qx
