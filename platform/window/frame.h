// SPDX-License-Identifier: GPL-3.0-or-later
// The picture the machine shows, as RGB pixels: what a monitor would display
// for the current video mode. Used by the window and by screenshots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/machine_state.h"

namespace qx {

struct Frame {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;  // 0xFFRRGGBB, row-major
};

// 640x350 for the 16-colour mode (the standard palette), 320x200 for the
// 256-colour mode (the DAC registers, 6-bit values widened to 8 bits), and
// for text mode the 80x25 cells drawn with the 8x14 font at 640x350.
// Reuses the frame's storage.
void RenderFrame(const MachineState& state, Frame& frame);

// Widens a 6-bit DAC value to 8 bits (0 -> 0, 63 -> 255).
constexpr uint8_t DacTo8Bit(uint8_t six_bit) {
  const uint8_t v = six_bit & 0x3F;
  return static_cast<uint8_t>((v << 2) | (v >> 4));
}

}  // namespace qx
