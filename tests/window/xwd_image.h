// SPDX-License-Identifier: GPL-3.0-or-later
// Screenshots of the X display for the window test: `xwd -root` read back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qx::test {

struct XwdImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgb;  // 0xRRGGBB, row-major
  uint32_t At(int x, int y) const {
    return rgb[static_cast<size_t>(y) * width + x];
  }
};

// Takes a screenshot of the whole display with xwd. Returns false with a
// reason when xwd fails or its output is not a 24/32-bit TrueColor image.
bool CaptureRoot(XwdImage& image, std::string& error);

}  // namespace qx::test
