// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/screen_wake.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/machine.h"
#include "tests/support/test_machine.h"

namespace qx {
namespace {

int Peer(const std::string& args) {
  return std::system((std::string(QX_MACHINE_PEER) + " " + args).c_str());
}

bool Readable(int fd) {
  pollfd ready{fd, POLLIN, 0};
  return ::poll(&ready, 1, 0) > 0;
}

// Another program's drawing wakes the presenter only while it is armed, and
// once per arming; a presenter that has not shown the latest change is told
// not to sleep.
TEST(ScreenWakeTest, ADrawingWakesAnArmedPresenterOnce) {
  MachineState& state = CreateTestMachine().state();
  uint64_t token = 0;
  const int fd = BindScreenWake(token);
  ASSERT_GE(fd, 0);
  EXPECT_NE(token, 0u);

  ASSERT_EQ(Peer("draw 1 1 4"), 0);
  EXPECT_FALSE(Readable(fd)) << "woken without sleeping";

  EXPECT_FALSE(ArmScreenWake(state, state.activity - 1, token));
  EXPECT_EQ(state.screen_sleeper, 0u);

  ASSERT_TRUE(ArmScreenWake(state, state.activity, token));
  ASSERT_EQ(Peer("draw 2 1 4"), 0);
  EXPECT_TRUE(Readable(fd)) << "the drawing did not wake";
  DrainScreenWake(fd);
  EXPECT_FALSE(Readable(fd));
  ASSERT_EQ(Peer("print 1 1 x"), 0);
  EXPECT_FALSE(Readable(fd)) << "woken twice for one sleep";

  ASSERT_TRUE(ArmScreenWake(state, state.activity, token));
  DisarmScreenWake(state);
  ASSERT_EQ(Peer("draw 3 1 4"), 0);
  EXPECT_FALSE(Readable(fd)) << "woken after waking up";
  ::close(fd);
}

}  // namespace
}  // namespace qx
