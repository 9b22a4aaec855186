// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the title picture loader: the input as a palette file (numeric
// items) and as a picture file (header and bytes).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "platform/run_error.h"
#include "starter/title_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> screen(64000, 0);
  const size_t written =
      qx::CopyPicture(std::span<const uint8_t>(data, size), screen.data());
  if (written > 64000) abort();

  try {
    qx::TextReader reader = qx::TextReader::FromBytes(
        std::string_view(reinterpret_cast<const char*>(data), size));
    const qx::TitlePalette palette = qx::ReadPalette(reader);
    for (const qx::DacColour& c : palette) {
      if (c.red < 0 || c.red > 63 || c.green < 0 || c.green > 63 ||
          c.blue < 0 || c.blue > 63) {
        abort();
      }
    }
  } catch (const qx::RunError& e) {
    if (e.code() != 62) abort();  // a short file
  }
  return 0;
}
