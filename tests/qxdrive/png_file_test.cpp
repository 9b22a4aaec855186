// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/qxdrive/png_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace qx {
namespace {

// Writes a small frame as a PNG into a fresh temporary directory, reads it back and expects the
// same size and pixels. The frame read back then serves as the picture against which altered
// copies are compared, first in pixels and then in size. Last, a missing file must fail with its
// name in the error text.
TEST(PngFile, ScreenshotReadsBackAndDifferencesAreFound) {
  std::string dir =
      (std::filesystem::temp_directory_path() / "qxpng.XXXXXX").string();
  ASSERT_NE(::mkdtemp(dir.data()), nullptr);
  Frame frame;
  frame.width = 7;
  frame.height = 5;
  frame.argb.assign(35, 0xFF00AAAAu);  // cyan, colour 3
  // Pixels lie row by row, so 2 * 7 + 3 = 17 is the pixel at (3, 2).
  frame.argb[2 * 7 + 3] = 0xFFFFFF55u;
  std::string error;
  ASSERT_TRUE(WritePng(dir + "/a.png", frame, error)) << error;

  Frame read;
  ASSERT_TRUE(ReadPng(dir + "/a.png", read, error)) << error;
  EXPECT_EQ(read.width, 7);
  EXPECT_EQ(read.height, 5);
  EXPECT_EQ(read.argb, frame.argb);
  EXPECT_EQ(FrameDifference(read, frame), "");

  Frame changed = frame;
  changed.argb[4 * 7 + 6] = 0xFF000000u;
  // Set second but earlier in row order: index 12 at (5, 1) comes before index 34 at (6, 4), so it
  // must be named as the first.
  changed.argb[1 * 7 + 5] = 0xFF000000u;
  EXPECT_EQ(FrameDifference(read, changed),
            "2 pixels differ, the first at (5, 1)");
  // 5 times 7 is still 35 pixels, so only a comparison of width and height can notice this change.
  changed.width = 5;
  changed.height = 7;
  EXPECT_EQ(FrameDifference(read, changed),
            "the screen is 5x7, the picture 7x5");

  EXPECT_FALSE(ReadPng(dir + "/missing.png", read, error));
  EXPECT_NE(error.find("missing.png"), std::string::npos);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qx
