// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/pacing.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace qx {
namespace {

// The expected waits rest on a 16 ms frame and a 250 ms idle interval: a change at 1010 after a
// present at 1000 waits 1000 + 16 - 1010 = 6, while an unchanged screen last looked at at 1990
// waits 1990 + 250 - 2000 = 240 at 2000.
TEST(FramePacing, SaysWhenTheNextLookIsDue) {
  struct Case {
    const char* what;
    // Filled as last present, last look, misses. One miss still counts the frame from the present;
    // two count it from the look, so {1000, 1990, 2} at 1991 gives 1990 + 16 - 1991 = 15.
    FramePacing pacing;
    uint64_t now_ms;
    bool changed;
    uint64_t want_ms;
  };
  const Case cases[] = {
      {"a change waits for its frame", {1000, 1000, 0}, 1010, true, 6},
      {"and is due once it has come", {1000, 1000, 0}, 1016, true, 0},
      {"a change long after the last present is due at once",
       {1000, 1000, 0},
       5000,
       true,
       0},
      // The look that found nothing (the key read before the drawing) must
      // not hold the change back for a frame.
      {"a look that presented nothing does not pace the next",
       {1000, 1990, 1},
       1991,
       true,
       0},
      {"but it does not make a frame come sooner either",
       {1000, 1005, 1},
       1006,
       true,
       10},
      {"looks that keep missing wait a frame after each other",
       {1000, 1990, 2},
       1991,
       true,
       15},
      {"unchanged, the idle look follows the last look",
       {1000, 1990, 1},
       2000,
       false,
       240},
      {"unchanged, just after a present", {1000, 1000, 0}, 1001, false, 249},
      {"the idle look is due", {1000, 1250, 0}, 1500, false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MsUntilLook(c.pacing, c.now_ms, c.changed), c.want_ms) << c.what;
  }
}

// The wait ends at the later of the child's start plus a frame and the ordinary frame pace: a
// present at 1000 and a start at 1008 give 1024 - 1010 = 14.
TEST(FramePacing, ShowsAChildsDrawingOnlyOnceItHasRunForAFrame) {
  struct Case {
    const char* what;
    FramePacing pacing;
    uint64_t now_ms;
    uint64_t child_start_ms;
    uint64_t want_ms;
  };
  const Case cases[] = {
      {"a child just started", {0, 0, 0}, 1001, 1000, 15},
      {"a child that has run for a frame", {0, 0, 0}, 1016, 1000, 0},
      {"an animating child keeps the frame pace",
       {1100, 1100, 0},
       1105,
       1000,
       11},
      {"the later of the two counts", {1000, 1000, 0}, 1010, 1008, 14},
      {"repeated misses pace it too", {0, 1100, 2}, 1101, 1000, 15},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MsUntilChildLook(c.pacing, c.now_ms, c.child_start_ms), c.want_ms)
        << c.what;
  }
}

TEST(FramePacing, CountsOnlyPresentsAsFramesAndMissesAfterChanges) {
  FramePacing pacing;
  NoteLook(pacing, 1000, true, true);
  EXPECT_EQ(pacing.present_ms, 1000u);
  EXPECT_EQ(pacing.look_ms, 1000u);

  // Changed but not presented: the look time moves and a miss is counted, while the present time
  // stays, so the next change's frame still counts from 1000.
  NoteLook(pacing, 1010, true, false);
  EXPECT_EQ(pacing.present_ms, 1000u);
  EXPECT_EQ(pacing.look_ms, 1010u);
  EXPECT_EQ(pacing.misses, 1);

  // An idle look that finds nothing is no miss: the idle timer would
  // otherwise delay the next key's picture.
  NoteLook(pacing, 1260, false, false);
  EXPECT_EQ(pacing.look_ms, 1260u);
  EXPECT_EQ(pacing.misses, 1);

  // Misses add up across the idle look between them; only a present clears them.
  NoteLook(pacing, 1270, true, false);
  EXPECT_EQ(pacing.misses, 2);
  NoteLook(pacing, 1290, true, true);
  EXPECT_EQ(pacing.present_ms, 1290u);
  EXPECT_EQ(pacing.misses, 0);
}

}  // namespace
}  // namespace qx
