// SPDX-License-Identifier: GPL-3.0-or-later
// Bitmap fonts of the PC: the 8x8 BIOS font (codes 0..127) and the 8x14 font
// of all 256 code-page-437 codes. Byte i is glyph row i; bit 7 is leftmost.
#pragma once

#include <cstdint>

namespace qx {

extern const uint8_t kFont8x8[128][8];
extern const uint8_t kFont8x14[256][14];

}  // namespace qx
