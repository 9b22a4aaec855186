// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/frame.h"

#include "platform/fonts.h"
#include "platform/video.h"

namespace qx {
namespace {

// Turns the machine's screen memory into opaque 32-bit pixels. RenderFrame sets the size from the
// mode and resizes the buffer first; the renderer it then picks writes every pixel without a
// bounds check, so that order must hold. The 16-colour and text renderers use the fixed palette,
// the 256-colour one the DAC registers.
uint32_t Argb(uint8_t r, uint8_t g, uint8_t b) {
  return 0xFF000000u | (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
}

uint32_t EgaArgb(int colour) {
  const Rgb& c = kEgaPalette[colour & 15];
  return Argb(c.r, c.g, c.b);
}

void RenderEga(const MachineState& state, Frame& frame) {
  uint32_t palette[16];
  for (int i = 0; i < 16; ++i) palette[i] = EgaArgb(i);
  uint32_t* out = frame.argb.data();
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      *out++ = palette[state.ega[y][x] & 15];
    }
  }
}

void RenderVga(const MachineState& state, Frame& frame) {
  uint32_t palette[256];
  for (int i = 0; i < 256; ++i) {
    // Read afresh for each frame, so a changed register recolours pixels already drawn. A value of
    // 42 widens to 168 | 2 = 170.
    palette[i] = Argb(DacTo8Bit(state.dac[i][0]), DacTo8Bit(state.dac[i][1]),
                      DacTo8Bit(state.dac[i][2]));
  }
  for (int i = 0; i < kVgaWidth * kVgaHeight; ++i) {
    frame.argb[i] = palette[state.vga[i]];
  }
}

void RenderText(const MachineState& state, Frame& frame) {
  for (int row = 0; row < kTextRows; ++row) {
    for (int col = 0; col < kTextColumns; ++col) {
      const TextCell& cell = state.text[row][col];
      const uint32_t fg = EgaArgb(cell.fg);
      const uint32_t bg = EgaArgb(cell.bg);
      for (int i = 0; i < 14; ++i) {
        const uint8_t bits = kFont8x14[cell.ch][i];
        uint32_t* out =
            frame.argb.data() + (row * 14 + i) * kScreenWidth + col * 8;
        for (int j = 0; j < 8; ++j) {
          // The highest bit is the leftmost pixel.
          out[j] = (bits & (0x80 >> j)) ? fg : bg;
        }
      }
    }
  }
}

}  // namespace

void RenderFrame(const MachineState& state, Frame& frame) {
  const bool vga = state.mode == VideoMode::kVga320x200;
  frame.width = vga ? kVgaWidth : kScreenWidth;
  frame.height = vga ? kVgaHeight : kScreenHeight;
  // Pixels kept by the resize are stale until the renderer overwrites them.
  frame.argb.resize(static_cast<size_t>(frame.width) * frame.height);
  switch (state.mode) {
    case VideoMode::kEga640x350:
      RenderEga(state, frame);
      break;
    case VideoMode::kVga320x200:
      RenderVga(state, frame);
      break;
    default:
      RenderText(state, frame);
      break;
  }
}

}  // namespace qx
