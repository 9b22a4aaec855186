// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the program's icon as PNG files, one per size: OUTPUT_DIR/NxN.png.
// The pictures are stored without compression (a few kilobytes each), so
// that no image library is needed to make them.
//
// Usage: qxicongen OUTPUT_DIR SIZE...

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/window/icon.h"

namespace {

// Assembles each PNG in memory as a byte vector and writes it out in one go. main checks a size
// and calls IconPng, which lays the drawn pixels out as rows, has StoredZlib wrap them and passes
// the result to PutChunk for length and checksum. Sizes are handled in the order given, and the
// first bad one or failed write ends the run, with the files written before it left in place.
uint32_t Crc32(const std::vector<uint8_t>& bytes) {
  // Built once, on the first call, and shared by the later ones.
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      // One step per bit, lowest bit first, which is why the CRC-32 polynomial stands here in its
      // bit-reversed form.
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  // Starting from all ones makes leading zero bytes count. With the final inversion, empty input
  // gives 0.
  uint32_t crc = 0xFFFFFFFFu;
  for (uint8_t byte : bytes) crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

void PutBig32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutChunk(std::vector<uint8_t>& png, const char* type,
              const std::vector<uint8_t>& data) {
  // The length counts the data alone, while the checksum also covers the four type letters. So
  // IEND has length 0 but still a CRC over its name.
  PutBig32(png, static_cast<uint32_t>(data.size()));
  std::vector<uint8_t> typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  png.insert(png.end(), typed.begin(), typed.end());
  PutBig32(png, Crc32(typed));
}

// A zlib stream of stored (uncompressed) deflate blocks.
std::vector<uint8_t> StoredZlib(const std::vector<uint8_t>& raw) {
  // The zlib header: deflate with a 32 KB window. Read as one big-endian number it must be a
  // multiple of 31, and 0x7801 is 31 * 991.
  std::vector<uint8_t> out = {0x78, 0x01};
  size_t pos = 0;
  // The body runs once even for empty input, because a deflate stream needs a final block.
  do {
    // A stored block has a 16-bit length. 70000 bytes become blocks of 65535 and 4465, and just
    // the second is marked as last.
    const size_t length = std::min<size_t>(raw.size() - pos, 65535);
    const bool last = pos + length == raw.size();
    out.push_back(last ? 1 : 0);
    out.push_back(static_cast<uint8_t>(length));
    out.push_back(static_cast<uint8_t>(length >> 8));
    // The length is repeated inverted, low byte first as before: 4465 (0x1171) is written as 71 11
    // 8E EE.
    out.push_back(static_cast<uint8_t>(~length));
    out.push_back(static_cast<uint8_t>(~length >> 8));
    const auto from = raw.begin() + static_cast<std::ptrdiff_t>(pos);
    out.insert(out.end(), from, from + static_cast<std::ptrdiff_t>(length));
    pos += length;
  } while (pos < raw.size());
  // Adler-32 over the raw bytes, without the block headers. Both sums stay below 65521 and so fit
  // the 16-bit halves joined below.
  uint32_t a = 1, b = 0;
  for (uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  PutBig32(out, b << 16 | a);
  return out;
}

std::vector<uint8_t> IconPng(int size) {
  const std::vector<uint32_t> argb = qx::DrawIcon(size);
  std::vector<uint8_t> raw;
  for (int y = 0; y < size; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < size; ++x) {
      const uint32_t p = argb[static_cast<size_t>(y) * size + x];
      // ARGB is reordered to the R, G, B, A bytes of PNG. With the filter byte a row has 1 + 4 *
      // size bytes, 65 for size 16.
      raw.insert(raw.end(),
                 {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                  static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 24)});
    }
  }
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBig32(header, static_cast<uint32_t>(size));
  PutBig32(header, static_cast<uint32_t>(size));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
  // IHDR must be the first chunk and IEND the last.
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", StoredZlib(raw));
  PutChunk(png, "IEND", {});
  return png;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: qxicongen OUTPUT_DIR SIZE...\n");
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    const char* text = argv[i];
    const char* text_end = text + std::strlen(text);
    int size = 0;
    const auto [stop, error] = std::from_chars(text, text_end, size);
    // from_chars stops at the first character that is no digit, so "64px" is caught by comparing
    // stop with the end of the text. 16 and 1024 themselves are allowed.
    if (error != std::errc() || stop != text_end || size < 16 || size > 1024) {
      std::fprintf(stderr, "qxicongen: bad size %s\n", argv[i]);
      return 2;
    }
    const std::string path =
        std::string(argv[1]) + "/" + argv[i] + "x" + argv[i] + ".png";
    const std::vector<uint8_t> png = IconPng(size);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()),
              static_cast<std::streamsize>(png.size()));
    // A failed open shows up here as well, since the stream stays in its failed state through
    // write and flush.
    if (!out.flush()) {
      std::fprintf(stderr, "qxicongen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
