// SPDX-License-Identifier: GPL-3.0-or-later
// When the window looks at the machine's screen again. A look renders the
// picture and compares it with the one shown; only a picture that differs is
// presented. Presents are paced to about one a frame; looks that present
// nothing must not hold the next present back, or a change that follows
// one waits out a frame for nothing.
#pragma once

#include <cstdint>

namespace qx {

// Presents are at least this far apart while the screen keeps changing.
constexpr uint64_t kFrameMs = 16;
// Unchanged, the picture is looked at this often anyway, for changes that
// bypass the drawing calls (direct writes into the 320x200 memory).
constexpr uint64_t kIdleFrameMs = 250;

struct FramePacing {
  uint64_t present_ms = 0;  // the last look that presented
  uint64_t look_ms = 0;     // the last look, whether it presented or not
  // Looks in a row, since the last present, that followed a change of the
  // activity count and found the picture as shown (a key read, a drawing
  // that restored what was there).
  int misses = 0;
};

// Milliseconds from `now_ms` until the next look is due; 0 when it is due
// now. `changed`: the activity count moved since the last look. A change is
// shown a frame after the last present; an unchanged screen is looked at
// again kIdleFrameMs after the last look. Only where looks keep missing
// (the count moving without a visible change, more than once in a row) do
// they wait a frame after each other, so that such a screen is not
// rendered on every poll.
uint64_t MsUntilLook(const FramePacing& pacing, uint64_t now_ms, bool changed);

// The same for a change while a child program runs that was started at
// `child_start_ms`: its drawing is shown only once it has run for a frame.
// A burst of short children (a move's erase, capture and draw) then shows
// its end picture as soon as the parent looks again, instead of a
// partial picture whose present would hold the finished one back a frame;
// a child that goes on drawing (the title's glow) is shown at frame rate.
uint64_t MsUntilChildLook(const FramePacing& pacing, uint64_t now_ms,
                          uint64_t child_start_ms);

// Records a look at `now_ms`; `changed` as for MsUntilLook, `presented`
// when it handed a picture to the renderer.
void NoteLook(FramePacing& pacing, uint64_t now_ms, bool changed,
              bool presented);

}  // namespace qx
