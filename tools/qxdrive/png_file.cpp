// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/qxdrive/png_file.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace qx {

// Saves frames as PNG files through libpng, loads them again and compares two of them. WritePng
// works on a ".part" file beside the target and renames it only after flush and close have
// succeeded, so a failed write leaves an existing picture alone. Alpha is dropped on writing, set
// to opaque on reading and ignored by FrameDifference, so a saved frame compares equal to its
// original.
bool WritePng(const std::string& path, const Frame& frame, std::string& error) {
  const std::string temp = path + ".part";
  FILE* file = std::fopen(temp.c_str(), "wb");
  if (file == nullptr) {
    error = temp + ": " + std::strerror(errno);
    return false;
  }
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  // One test covers both allocations, since info is also null when png is.
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    std::fclose(file);
    std::remove(temp.c_str());
    error = "out of memory";
    return false;
  }
  // Allocated before setjmp, so that a jump back from libpng skips no constructor and the vector
  // is still freed on return.
  std::vector<png_byte> row(static_cast<size_t>(frame.width) * 3);
  // setjmp returns 0 at first. An error in one of the libpng calls below jumps back here with
  // another value, so this must come before them. The variables used for cleaning up are not
  // changed after this point and keep their values.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    std::remove(temp.c_str());
    error = path + ": PNG write failed";
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, frame.width, frame.height, 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < frame.height; ++y) {
    const uint32_t* src =
        frame.argb.data() + static_cast<size_t>(y) * frame.width;
    for (int x = 0; x < frame.width; ++x) {
      // The pixel 0xFF112233 becomes the bytes 11 22 33; the casts cut off the higher bits.
      row[x * 3] = static_cast<png_byte>(src[x] >> 16);
      row[x * 3 + 1] = static_cast<png_byte>(src[x] >> 8);
      row[x * 3 + 2] = static_cast<png_byte>(src[x]);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Data may still sit in the stdio buffer, so a full disk can show up as late as here. fclose
  // runs even after a failed flush, so the file is closed either way.
  const bool flushed = std::fflush(file) == 0;
  const bool closed = std::fclose(file) == 0;
  if (!flushed || !closed) {
    std::remove(temp.c_str());
    error = path + ": " + std::strerror(errno);
    return false;
  }
  // Both names are in the same directory, so the rename replaces an old picture in one step.
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    error = path + ": " + std::strerror(errno);
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

bool ReadPng(const std::string& path, Frame& frame, std::string& error) {
  // libpng expects this structure zeroed, with the version filled in, before the read begins.
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    error = path + ": " + image.message;
    return false;
  }
  // Asks libpng to convert to three bytes a pixel. PNG_IMAGE_SIZE depends on the format, so this
  // must come before the buffer is sized.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    error = path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  // The frame is touched only now, so a failed read leaves it unchanged.
  frame.width = static_cast<int>(image.width);
  frame.height = static_cast<int>(image.height);
  frame.argb.resize(static_cast<size_t>(frame.width) * frame.height);
  for (size_t i = 0; i < frame.argb.size(); ++i) {
    frame.argb[i] = 0xFF000000u | (uint32_t{rgb[i * 3]} << 16) |
                    (uint32_t{rgb[i * 3 + 1]} << 8) | rgb[i * 3 + 2];
  }
  return true;
}

std::string FrameDifference(const Frame& expected, const Frame& actual) {
  // The sizes must agree first, because the loop below uses one index for both pixel arrays.
  if (expected.width != actual.width || expected.height != actual.height) {
    return "the screen is " + std::to_string(actual.width) + "x" +
           std::to_string(actual.height) + ", the picture " +
           std::to_string(expected.width) + "x" +
           std::to_string(expected.height);
  }
  size_t differing = 0;
  size_t first = 0;
  for (size_t i = 0; i < actual.argb.size(); ++i) {
    if ((actual.argb[i] & 0xFFFFFFu) == (expected.argb[i] & 0xFFFFFFu))
      continue;
    // The old count is tested, so first is set once, at the first difference.
    if (differing++ == 0) first = i;
  }
  // Equal frames end here, and so do empty ones, which would otherwise divide by a width of 0.
  if (differing == 0) return "";
  const size_t width = static_cast<size_t>(actual.width);
  // Turns the index back into x and y: at width 640, index 1285 is (5, 2).
  return std::to_string(differing) + " pixels differ, the first at (" +
         std::to_string(first % width) + ", " + std::to_string(first / width) +
         ")";
}

}  // namespace qx
