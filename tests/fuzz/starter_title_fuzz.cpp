// Fuzzes the title picture loader: the input as a palette file (numeric
// items) and as a picture file (header and bytes).
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/run_error.h"
#include "starter/title_picture.h"

namespace {

const std::string& PaletteDir() {
  static const std::string dir = [] {
    std::string pattern = "/tmp/qxstart-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) abort();
    return pattern;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> screen(64000, 0);
  const size_t written = qx::CopyPicture(std::span<const uint8_t>(data, size), screen.data());
  if (written > 64000) abort();

  const std::string path = PaletteDir() + "/quorax.pal";
  FILE* file = fopen(path.c_str(), "wb");
  if (!file) abort();
  fwrite(data, 1, size, file);
  fclose(file);
  try {
    const qx::TitlePalette palette = qx::ReadPaletteFile(path);
    for (const qx::DacColour& c : palette) {
      if (c.red < 0 || c.red > 63 || c.green < 0 || c.green > 63 || c.blue < 0 || c.blue > 63) {
        abort();
      }
    }
  } catch (const qx::RunError& e) {
    if (e.code() != 62) abort();  // a short file; the file itself exists
  }
  return 0;
}
