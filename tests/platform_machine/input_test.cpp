// SPDX-License-Identifier: GPL-3.0-or-later
// Key ring, the headless guard, mouse driver, timer and speaker.
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/machine.h"
#include "platform/video.h"
#include "tests/support/test_machine.h"

namespace qx {
namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { machine_ = &CreateTestMachine(); }
  MachineState& state() { return machine_->state(); }
  Machine* machine_ = nullptr;
};

TEST_F(InputTest, KeysComeBackInOrderInBothForms) {
  EXPECT_FALSE(KeyWaiting());
  PushKey('a');
  PushExtendedKey(72);
  PushKey(13);
  PushKey(0x84);
  PushExtendedKey(80);
  EXPECT_TRUE(KeyWaiting());
  EXPECT_EQ(ReadKeyNoWait(), "a");
  EXPECT_EQ(ReadKeyNoWait(), std::string("\0H", 2));
  EXPECT_EQ(WaitKey(), "\r");
  EXPECT_EQ(ReadKeyNoWait(), "\x84");
  EXPECT_EQ(WaitKey(), std::string("\0P", 2));
  EXPECT_EQ(ReadKeyNoWait(), "");
  PushKey('x');
  ClearKeys();
  EXPECT_FALSE(KeyWaiting());
}

TEST_F(InputTest, FullRingDropsWholeKeysAndWrapsAround) {
  // Round trips across the end of the ring, then a full ring.
  for (int i = 0; i < 1000; ++i) {
    PushKey(static_cast<unsigned char>('a' + i % 26));
    PushExtendedKey(75);
    ASSERT_EQ(ReadKeyNoWait(), std::string(1, static_cast<char>('a' + i % 26)));
    ASSERT_EQ(ReadKeyNoWait(), std::string("\0K", 2));
  }
  for (int i = 0; i < kKeyRingSize - 1; ++i) PushKey('k');
  PushExtendedKey(77);  // one byte free: the key is dropped, not split
  PushKey('m');         // fills the ring
  PushKey('n');         // dropped
  for (int i = 0; i < kKeyRingSize - 1; ++i) ASSERT_EQ(ReadKeyNoWait(), "k");
  EXPECT_EQ(ReadKeyNoWait(), "m");
  EXPECT_EQ(ReadKeyNoWait(), "");
}

TEST_F(InputTest, HeadlessWaitWithoutInputFailsInsteadOfHanging) {
  EXPECT_THROW(WaitKey(), std::logic_error);
  const uint64_t idle_before = state().idle_polls;
  int polls = 0;
  auto start = std::chrono::steady_clock::now();
  try {
    for (;;) {
      ReadKeyNoWait();
      ++polls;
    }
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(),
                 "waiting for a key on a headless machine without input");
  }
  EXPECT_GT(polls, 1000) << "a polling loop gets some rounds";
  EXPECT_GE(state().idle_polls - idle_before, static_cast<uint64_t>(polls));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  // A key that arrives in time is read as usual.
  PushKey('q');
  EXPECT_EQ(WaitKey(), "q");
}

// A program's own machine is not a test's: with nothing to feed it yet, a
// wait for a key waits until a key comes.
TEST(ProgramMachine, WaitsForAKeyThatComesLater) {
  Machine& machine = Machine::CreateNew(Clock::kReal);
  EXPECT_EQ(machine.unfed_key_wait(), UnfedKeyWait::kWait);
  std::thread typist([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    PushKey('k');
  });
  EXPECT_EQ(WaitKey(), "k");
  typist.join();
}

TEST_F(InputTest, MouseDriverClampsToTheScreen) {
  EXPECT_TRUE(MousePresent());
  EXPECT_EQ(MouseX(), 320);
  EXPECT_EQ(MouseY(), 175);
  struct Case {
    int x, y, dx, dy, want_x, want_y;
  };
  const Case cases[] = {
      {100, 100, 0, 0, 100, 100}, {100, 100, -300, 400, 0, 349},
      {-5, 1000, 0, 0, 0, 349},   {700, -1, 0, 0, 639, 0},
      {639, 349, 1, 1, 639, 349}, {0, 0, 2147483647, -2147483647, 639, 0},
  };
  for (const Case& c : cases) {
    SetMousePosition(c.x, c.y);
    MoveMouse(c.dx, c.dy);
    EXPECT_EQ(MouseX(), c.want_x) << c.x << "," << c.y << " +" << c.dx;
    EXPECT_EQ(MouseY(), c.want_y) << c.x << "," << c.y << " +" << c.dy;
  }
  SetMouseButtons(true, false);
  EXPECT_TRUE(MouseLeft());
  EXPECT_FALSE(MouseRight());
  SetMouseButtons(false, true);
  EXPECT_FALSE(MouseLeft());
  EXPECT_TRUE(MouseRight());
}

// A fed press that no program reads soon after its release is dropped, so
// a click into a screen that does not look at the buttons is not taken by a
// later one; a held button is not.
TEST_F(InputTest, UnreadFedPressIsDroppedASecondAfterItsRelease) {
  FeedMouseButtons(false, true);
  FeedMouseButtons(false, false);
  EXPECT_TRUE(MouseRight());  // read in time
  WaitSeconds(0.1);
  EXPECT_FALSE(MouseRight());

  FeedMouseButtons(true, true);
  FeedMouseButtons(true, false);
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  EXPECT_FALSE(MouseRight());
  EXPECT_TRUE(MouseLeft());
  WaitSeconds(0.1);
  FeedMouseButtons(false, false);
  EXPECT_FALSE(MouseLeft());
}

// A click counts only for a wait that reads the buttons when it happens:
// one fed while the program waits for keys alone, or latched before such a
// wait, is not there for the next button read. A held button still is.
TEST_F(InputTest, ClickDuringAKeyOnlyWaitIsNotLatched) {
  auto click = [] {
    FeedMouseButtons(true, false);
    FeedMouseButtons(false, false);
  };
  const struct Case {
    const char* name;
    void (*wait)();  // the wait that takes keys only, with the click in it
  } cases[] = {
      {"WaitKey, click before it begins",
       [] {
         FeedMouseButtons(true, false);
         FeedMouseButtons(false, false);
         PushKey('k');
         EXPECT_EQ(WaitKey(), "k");
       }},
      {"WaitKey, click while it waits",
       [] {
         // Fed as a driver would feed it, so that the wait waits.
         Machine::Get().state().driven = 1;
         std::thread typist([] {
           std::this_thread::sleep_for(std::chrono::milliseconds(20));
           FeedMouseButtons(true, false);
           FeedMouseButtons(false, false);
           PushKey('k');
         });
         EXPECT_EQ(WaitKey(), "k");
         typist.join();
         Machine::Get().state().driven = 0;
       }},
      {"keyboard polls without a button read between them",
       [] {
         EXPECT_EQ(ReadKeyNoWait(), "");
         EXPECT_EQ(ReadKeyNoWait(), "");
         FeedMouseButtons(true, false);
         FeedMouseButtons(false, false);
         EXPECT_EQ(ReadKeyNoWait(), "");
         PushKey('k');
         EXPECT_EQ(ReadKeyNoWait(), "k");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(MouseLeft());  // a screen that reads the buttons
    c.wait();
    EXPECT_FALSE(MouseLeft());
    // Back on a screen that reads them, a click counts again, once.
    click();
    EXPECT_EQ(ReadKeyNoWait(), "");
    EXPECT_TRUE(MouseLeft());
    WaitSeconds(0.1);
    EXPECT_FALSE(MouseLeft());
  }
  // A button held down through the key-only wait reads as held afterwards.
  (void)ReadKeyNoWait();
  (void)ReadKeyNoWait();
  FeedMouseButtons(true, false);
  EXPECT_TRUE(MouseLeft());
  FeedMouseButtons(false, false);
}

TEST_F(InputTest, VirtualTimerTicksAndWrapsAtMidnight) {
  const double tick = 65536.0 / 1193182.0;
  state().virtual_seconds = 3600.5;
  float now = SecondsSinceMidnight();
  EXPECT_LE(now, 3600.5f);
  EXPECT_GT(now, 3600.5f - tick - 0.01f);
  // Within one tick the reading does not move.
  state().virtual_seconds = 0.0;
  EXPECT_EQ(SecondsSinceMidnight(), 0.0f);
  state().virtual_seconds = tick * 0.9;
  EXPECT_EQ(SecondsSinceMidnight(), 0.0f);
  state().virtual_seconds = tick * 1.01;
  EXPECT_FLOAT_EQ(SecondsSinceMidnight(), 0.05f);

  state().virtual_seconds = 100;
  WaitSeconds(0.15);
  EXPECT_NEAR(state().virtual_seconds, 100.15, 1e-9);
  state().virtual_seconds = 86399.9;
  WaitSeconds(0.2);
  EXPECT_NEAR(state().virtual_seconds, 0.1, 1e-6);
  EXPECT_LT(SecondsSinceMidnight(), 0.2f);
}

TEST(RealTimer, WaitsTakeTheirTimeAndFollowTheHostClock) {
  CreateTestMachine(Clock::kReal);
  auto start = std::chrono::steady_clock::now();
  WaitSeconds(0.03);
  auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(30));
  EXPECT_LT(waited, std::chrono::milliseconds(500));
  float a = SecondsSinceMidnight();
  WaitSeconds(0.2);
  float b = SecondsSinceMidnight();
  if (b > a) {  // not across midnight
    EXPECT_NEAR(b - a, 0.2, 0.12);
  }
  const uint64_t before = Machine::Get().state().retrace_count;
  WaitRetrace();
  EXPECT_EQ(Machine::Get().state().retrace_count, before + 1);
}

}  // namespace
}  // namespace qx
