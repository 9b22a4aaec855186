// SPDX-License-Identifier: GPL-3.0-or-later
// The icon pictures that the build installs: each holds exactly the drawing
// the window shows, and is compressed.
#include <png.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/window/icon.h"

namespace {

// The picture of one size, as 0xAARRGGBB (alpha not premultiplied, as the
// drawing gives it); empty when libpng cannot read it.
std::vector<uint32_t> ReadArgb(const std::string& path, int& width,
                               int& height) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_ARGB;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
    png_image_free(&image);
    return {};
  }
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  std::vector<uint32_t> argb(bytes.size() / 4);
  for (size_t i = 0; i < argb.size(); ++i) {
    argb[i] = uint32_t{bytes[i * 4]} << 24 | uint32_t{bytes[i * 4 + 1]} << 16 |
              uint32_t{bytes[i * 4 + 2]} << 8 | bytes[i * 4 + 3];
  }
  return argb;
}

class IconFile : public testing::TestWithParam<int> {};

TEST_P(IconFile, HoldsTheDrawingPixelForPixel) {
  const int size = GetParam();
  const std::string path = std::string(QX_ICON_DIR) + "/" +
                           std::to_string(size) + "x" + std::to_string(size) +
                           ".png";
  int width = 0, height = 0;
  const std::vector<uint32_t> read = ReadArgb(path, width, height);
  ASSERT_FALSE(read.empty()) << path << " cannot be read";
  EXPECT_EQ(width, size);
  EXPECT_EQ(height, size);
  const std::vector<uint32_t> drawn = qx::DrawIcon(size);
  ASSERT_EQ(read.size(), drawn.size());
  size_t differing = 0;
  for (size_t i = 0; i < drawn.size(); ++i) differing += read[i] != drawn[i];
  EXPECT_EQ(differing, 0u) << "pixels of " << path
                           << " differ from the drawing";
}

// Stored uncompressed, a picture takes four bytes per pixel and more; the
// drawing, mostly flat colour, compresses to well under a quarter of a byte
// (a kilobyte of palette and chunks aside).
TEST_P(IconFile, IsCompressed) {
  const int size = GetParam();
  const std::string path = std::string(QX_ICON_DIR) + "/" +
                           std::to_string(size) + "x" + std::to_string(size) +
                           ".png";
  const auto bytes = std::filesystem::file_size(path);
  EXPECT_LT(bytes, 1024 + static_cast<uintmax_t>(size) * size / 4)
      << path << " takes " << bytes << " bytes";
}

INSTANTIATE_TEST_SUITE_P(Sizes, IconFile, testing::Values(QX_ICON_SIZES));

}  // namespace
