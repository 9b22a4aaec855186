// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the program's icon as PNG files, one per size: OUTPUT_DIR/NxN.png,
// written by libpng at its strongest compression (the drawing is mostly flat
// colour, so a 256-pixel icon takes a few kilobytes).
//
// Usage: qxicongen OUTPUT_DIR SIZE...

#include <png.h>
#include <zlib.h>

#include <cerrno>
#include <charconv>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/window/icon.h"

namespace {

// The icon as libpng takes it: a palette image when the drawing has at most
// 256 colours (it has fewer than 200 at every size: flat colour and the
// blended edges), else 8-bit RGBA.
struct IconImage {
  int size = 0;
  std::vector<png_color> palette;
  std::vector<png_byte> alpha;   // per palette entry
  std::vector<png_byte> pixels;  // palette indices, or R, G, B, A
  bool indexed() const { return !palette.empty(); }
};

IconImage MakeIconImage(int size) {
  const std::vector<uint32_t> argb = qx::DrawIcon(size);
  IconImage image;
  image.size = size;
  std::map<uint32_t, png_byte> index;
  for (const uint32_t p : argb) {
    if (index.size() > 256) break;
    index.emplace(p, 0);
  }
  if (index.size() <= 256) {
    for (auto& [colour, entry] : index) {
      entry = static_cast<png_byte>(image.palette.size());
      image.palette.push_back({static_cast<png_byte>(colour >> 16),
                               static_cast<png_byte>(colour >> 8),
                               static_cast<png_byte>(colour)});
      image.alpha.push_back(static_cast<png_byte>(colour >> 24));
    }
    image.pixels.reserve(argb.size());
    for (const uint32_t p : argb) image.pixels.push_back(index.at(p));
    return image;
  }
  image.pixels.reserve(argb.size() * 4);
  for (const uint32_t p : argb) {
    image.pixels.insert(
        image.pixels.end(),
        {static_cast<png_byte>(p >> 16), static_cast<png_byte>(p >> 8),
         static_cast<png_byte>(p), static_cast<png_byte>(p >> 24)});
  }
  return image;
}

// Writes the image into the open file at zlib's strongest compression;
// false when libpng fails (out of memory, a write error).
bool WritePng(FILE* file, const IconImage& image) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_compression_level(png, Z_BEST_COMPRESSION);
  png_set_compression_mem_level(png, MAX_MEM_LEVEL);
  // Flat colour compresses best unfiltered (a quarter smaller than with
  // libpng's choice of filter per row).
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  const auto side = static_cast<png_uint_32>(image.size);
  png_set_IHDR(png, info, side, side, 8,
               image.indexed() ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (image.indexed()) {
    png_set_PLTE(png, info, image.palette.data(),
                 static_cast<int>(image.palette.size()));
    png_set_tRNS(png, info, image.alpha.data(),
                 static_cast<int>(image.alpha.size()), nullptr);
  }
  png_write_info(png, info);
  const size_t stride = image.pixels.size() / image.size;
  for (size_t y = 0; y < static_cast<size_t>(image.size); ++y)
    png_write_row(png, image.pixels.data() + y * stride);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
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
    if (error != std::errc() || stop != text_end || size < 16 || size > 1024) {
      std::fprintf(stderr, "qxicongen: bad size %s\n", argv[i]);
      return 2;
    }
    const std::string path =
        std::string(argv[1]) + "/" + argv[i] + "x" + argv[i] + ".png";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
      std::fprintf(stderr, "qxicongen: %s: %s\n", path.c_str(),
                   std::strerror(errno));
      return 1;
    }
    const bool written = WritePng(file, MakeIconImage(size));
    if (std::fclose(file) != 0 || !written) {
      std::fprintf(stderr, "qxicongen: cannot write %s\n", path.c_str());
      std::remove(path.c_str());
      return 1;
    }
  }
  return 0;
}
