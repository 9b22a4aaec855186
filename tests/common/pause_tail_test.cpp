// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "common/command_tail.h"
#include "common/pause.h"
#include "platform/input.h"
#include "platform/machine.h"
#include "tests/support/test_machine.h"

namespace qx {
namespace {

// Tests waiting against a clock that restarts at midnight, and the clean-up of command line text.
// Elapsed adds a day and takes the remainder, so from 86399.9 to 0.4 it gives 0.5 and not a
// negative time. The clock belongs to a test machine that each case creates and sets before it
// reads the time.
double Elapsed(double from, double to) {
  return std::fmod(to - from + 86400.0, 86400.0);
}

TEST(PauseTest, WaitsOnTheTimeOfDay) {
  struct Case {
    double start;
    float seconds;
  };
  const Case cases[] = {
      {36000.0, 0.15f},
      {36000.0, 2.0f},
      {86399.9, 0.5f},  // across midnight
      {86399.99, 0.17f},
  };
  for (const Case& c : cases) {
    CreateTestMachine().state().virtual_seconds = c.start;
    double before = SecondsSinceMidnight();
    Pause(c.seconds);
    double waited = Elapsed(before, SecondsSinceMidnight());
    // The small allowance covers rounding of float times; the upper bound catches a wait that
    // overshoots midnight.
    EXPECT_GE(waited, c.seconds - 1e-3) << c.start << " + " << c.seconds;
    EXPECT_LT(waited, c.seconds + 0.2) << c.start << " + " << c.seconds;
  }
}

TEST(PauseTest, ZeroAndNegativeReturnAtOnce) {
  CreateTestMachine().state().virtual_seconds = 1000.0;
  float before = SecondsSinceMidnight();
  Pause(0);
  Pause(-1);
  // Exact equality is meant: the clock must not advance at all.
  EXPECT_EQ(SecondsSinceMidnight(), before);
}

TEST(CommandTailTest, NormaliseTail) {
  struct Case {
    const char* tail;
    const char* normal;
  };
  // Leading blanks and tabs and a closing line end go, but trailing blanks stay. The byte \x81 is
  // not upper-cased. Its literal is split because b and e are hex digits and would join the
  // escape.
  const Case cases[] = {
      {"  /temp", "/TEMP"},
      {"/KomPlett  ", "/KOMPLETT  "},
      {"", ""},
      {"   ", ""},
      {" 1, 52,3", "1, 52,3"},
      {"\t/x", "\t/X"},
      {"\x81"
       "ber",
       "\x81"
       "BER"},
      {"/temp\r", "/TEMP"},
      {" 2,57,3\r\n", "2,57,3"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NormaliseTail(c.tail), c.normal) << c.tail;
}

}  // namespace
}  // namespace qx
