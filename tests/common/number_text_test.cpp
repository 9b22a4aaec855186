// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/number_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace qx {
namespace {

// Checks turning numbers into text, text into numbers, and numbers into whole indexes. The three
// written forms differ only in the blanks around the digits: NumberLine has one behind, NumberText
// has none behind, and both keep a blank in the sign's place for values that are not negative,
// which NumberTrimmed drops. A fraction below one loses its leading zero, so 0.5 becomes .5.
TEST(NumberTextTest, ThreeWrittenForms) {
  struct Case {
    double value;
    const char* line;
    const char* plain;
    const char* trimmed;
  };
  const Case cases[] = {
      {0, " 0 ", " 0", "0"},
      {57, " 57 ", " 57", "57"},
      {-3, "-3 ", "-3", "-3"},
      {64, " 64 ", " 64", "64"},
      {0.5, " .5 ", " .5", ".5"},
      {-1.25, "-1.25 ", "-1.25", "-1.25"},
      {123456, " 123456 ", " 123456", "123456"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NumberLine(c.value), c.line) << c.value;
    EXPECT_EQ(NumberText(c.value), c.plain) << c.value;
    EXPECT_EQ(NumberTrimmed(c.value), c.trimmed) << c.value;
  }
}

TEST(NumberTextTest, ValueOfTakesTheLeadingNumber) {
  struct Case {
    const char* text;
    double value;
  };
  // Reading stops at the first character that does not fit, so "1.2.3" gives 1.2 and "1e3" gives
  // 1, as exponents are not read. A blank after the sign ends the number before any digit, hence 0
  // for " - 5".
  const Case cases[] = {
      {"57", 57},
      {"  12abc", 12},
      {"-3.5", -3.5},
      {"+7", 7},
      {".5", 0.5},
      {"1.2.3", 1.2},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {" - 5", 0},
      {"5 6", 5},
      {"3,4", 3},
      {"0064", 64},
      {"1e3", 1},
      {"-0064", -64},
      {"12.", 12},
      {"+", 0},
      {"007x", 7},
      {"123456789012345", 123456789012345.0},
      {"1234567890123456", 1234567890123456.0},
      {"12345678901234567890", 12345678901234567890.0},
      {"123456789012345.5", 123456789012345.5},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(ValueOf(c.text), c.value) << c.text;
  // Whole numbers come out exact, a minus zero as one.
  EXPECT_EQ(ValueOf("123456789012345"), 123456789012345.0);
  // The sign bit is tested because -0.0 == 0.0 holds and a plain comparison would not see the
  // difference.
  EXPECT_TRUE(std::signbit(ValueOf("-0")));
  EXPECT_FALSE(std::signbit(ValueOf("0")));
}

TEST(NumberTextTest, RoundIndexHalvesToEven) {
  struct Case {
    double value;
    int index;
  };
  // Values beyond the range of int stop at its limits and NaN becomes 0, since converting them
  // directly would be undefined.
  const Case cases[] = {
      {0.5, 0},        {1.5, 2},         {2.5, 2},  {-0.5, 0},
      {-1.5, -2},      {2.49, 2},        {2.51, 3}, {63.5, 64},
      {1e20, INT_MAX}, {-1e20, INT_MIN}, {NAN, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RoundIndex(c.value), c.index) << c.value;
  // A text of many digits stays a defined index.
  EXPECT_EQ(RoundIndex(ValueOf("99999999999999999999999")), INT_MAX);
}

}  // namespace
}  // namespace qx
