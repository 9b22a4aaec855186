// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/pause.h"

#include "platform/input.h"

namespace qx {

namespace {
constexpr double kDaySeconds = 86400.0;
// The shortest sleep; the clock moves in 18.2 Hz ticks, so waiting exactly
// the remaining time may leave the tick just short of the end.
constexpr double kMinimumWait = 0.001;
}  // namespace

void Pause(float seconds) {
  if (!(seconds > 0)) return;
  double start = SecondsSinceMidnight();
  double end = start + seconds;
  for (;;) {
    double now = SecondsSinceMidnight();
    if (now < start) now += kDaySeconds;  // the day rolled over
    if (now >= end) return;
    double left = end - now;
    WaitSeconds(left < kMinimumWait ? kMinimumWait : left);
  }
}

}  // namespace qx
