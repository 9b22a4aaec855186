// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/pacing.h"

#include <algorithm>

namespace qx {
namespace {

uint64_t Until(uint64_t due_ms, uint64_t now_ms) {
  // The times are unsigned, so an overdue look must give 0 here; the bare difference would wrap to
  // a huge wait.
  return due_ms > now_ms ? due_ms - now_ms : 0;
}

}  // namespace

uint64_t MsUntilLook(const FramePacing& pacing, uint64_t now_ms, bool changed) {
  if (!changed) return Until(pacing.look_ms + kIdleFrameMs, now_ms);
  uint64_t due_ms = pacing.present_ms + kFrameMs;
  // With present_ms 100 and look_ms 110, the look is due at 116, but at 126 from the second miss
  // on.
  if (pacing.misses >= 2) due_ms = std::max(due_ms, pacing.look_ms + kFrameMs);
  return Until(due_ms, now_ms);
}

uint64_t MsUntilChildLook(const FramePacing& pacing, uint64_t now_ms,
                          uint64_t child_start_ms) {
  return std::max(MsUntilLook(pacing, now_ms, true),
                  Until(child_start_ms + kFrameMs, now_ms));
}

void NoteLook(FramePacing& pacing, uint64_t now_ms, bool changed,
              bool presented) {
  pacing.look_ms = now_ms;
  if (presented) {
    pacing.present_ms = now_ms;
    pacing.misses = 0;
  } else if (changed) {
    // An idle look that presents nothing leaves the count alone; only a present resets it.
    ++pacing.misses;
  }
}

}  // namespace qx
