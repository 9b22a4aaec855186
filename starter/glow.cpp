// SPDX-License-Identifier: GPL-3.0-or-later
#include "starter/glow.h"

#include "platform/input.h"
#include "platform/video.h"

namespace qx {

// Turns a running step count into a red level and writes it to three palette entries, one step per
// retrace, until a key arrives.
int GlowValue(long step) {
  constexpr long kHalf = kGlowHigh - kGlowLow + 1;  // 56 values each way
  // A cycle has 112 steps: phases 55 and 56 both give 60, phase 111 gives 5, and the next cycle
  // starts at 5 again.
  const long phase = step % (2 * kHalf);
  return phase < kHalf ? kGlowLow + static_cast<int>(phase)
                       : kGlowHigh - static_cast<int>(phase - kHalf);
}

void Glow() {
  for (long step = 0;; ++step) {
    if (!ReadKeyNoWait().empty()) return;
    const int v = GlowValue(step);
    for (int entry : {125, 124, 123}) SetDacRegister(entry, v, 0, 0);
    WaitRetrace();
  }
}

}  // namespace qx
