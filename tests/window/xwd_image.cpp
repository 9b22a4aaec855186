// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/window/xwd_image.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace qx::test {
namespace {

// Runs the external xwd program into a temporary file, reads that file back and unpacks its pixels
// into rows of 0xRRGGBB values. The header fields come first, since they give the start of the
// pixels, the length of a row and the place of each colour in a pixel. Each check comes before the
// first write to the image, so a failed capture leaves the caller's image as it was.
uint32_t Big32(const std::string& data, size_t at) {
  return (uint32_t{static_cast<uint8_t>(data[at])} << 24) |
         (uint32_t{static_cast<uint8_t>(data[at + 1])} << 16) |
         (uint32_t{static_cast<uint8_t>(data[at + 2])} << 8) |
         uint32_t{static_cast<uint8_t>(data[at + 3])};
}

// Counts the zero bits below a colour mask: 0x00FF0000 gives 16. The test for 0 ends the loop for
// an empty mask, which has no set bit to stop at.
int Shift(uint32_t mask) {
  int shift = 0;
  while (mask != 0 && (mask & 1) == 0) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

}  // namespace

bool CaptureRoot(XwdImage& image, std::string& error) {
  // mkstemp writes the chosen name over the six X, so this must be a writable array.
  char name[] = "/tmp/qx-window-XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) {
    error = "mkstemp failed";
    return false;
  }
  std::fclose(fdopen(fd, "w"));
  const std::string command = std::string("xwd -root -silent -out ") + name;
  const int rc = std::system(command.c_str());
  std::ifstream in(name, std::ios::binary);
  // With the contents in memory the file can be removed before the checks below, and their early
  // returns leave nothing behind in /tmp.
  const std::string data((std::istreambuf_iterator<char>(in)), {});
  std::remove(name);
  // The 25 header fields take 100 bytes, so this also keeps each Big32 below inside the data.
  if (rc != 0 || data.size() < 100) {
    error = "xwd failed";
    return false;
  }
  // The header is 25 big-endian 32-bit fields, then the window name.
  const uint32_t header_size = Big32(data, 0);
  const uint32_t format = Big32(data, 8);
  const int width = static_cast<int>(Big32(data, 16));
  const int height = static_cast<int>(Big32(data, 20));
  const uint32_t byte_order = Big32(data, 28);
  const uint32_t bits_per_pixel = Big32(data, 44);
  const uint32_t bytes_per_line = Big32(data, 48);
  const uint32_t red_mask = Big32(data, 56);
  const uint32_t green_mask = Big32(data, 60);
  const uint32_t blue_mask = Big32(data, 64);
  const uint32_t colours = Big32(data, 76);
  if (format != 2 || (bits_per_pixel != 32 && bits_per_pixel != 24)) {
    error = "unexpected xwd format";
    return false;
  }
  // The colour table lies between header and pixels, 12 bytes an entry: a header of 120 bytes and
  // 256 colours put the first pixel at 3192.
  const size_t start = header_size + colours * 12;
  const size_t bytes = bits_per_pixel / 8;
  if (data.size() < start + static_cast<size_t>(bytes_per_line) * height) {
    error = "short xwd file";
    return false;
  }
  image.width = width;
  image.height = height;
  image.rgb.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Rows are bytes_per_line apart, which may be more than width * bytes when they are padded.
      const size_t at =
          start + static_cast<size_t>(y) * bytes_per_line + x * bytes;
      uint32_t pixel = 0;
      for (size_t i = 0; i < bytes; ++i) {
        const uint32_t b = static_cast<uint8_t>(data[at + i]);
        // Byte order 0 puts the lowest byte first: 33 22 11 00 becomes 0x00112233. Otherwise the
        // first byte is the highest.
        pixel |= byte_order == 0 ? b << (8 * i) : b << (8 * (bytes - 1 - i));
      }
      const uint32_t r = (pixel & red_mask) >> Shift(red_mask);
      const uint32_t g = (pixel & green_mask) >> Shift(green_mask);
      const uint32_t b = (pixel & blue_mask) >> Shift(blue_mask);
      image.rgb[static_cast<size_t>(y) * width + x] = (r << 16) | (g << 8) | b;
    }
  }
  return true;
}

}  // namespace qx::test
