// SPDX-License-Identifier: GPL-3.0-or-later
// Test fixture for the screen helpers, board display and menu: a fresh
// headless machine with virtual time in the 640x350 mode, an empty temporary
// drive C, and helpers to feed keys and read the picture back.
#pragma once

#include <string>
#include <vector>

#include "tests/support/drive_test.h"
#include "tests/support/screen_probe.h"

namespace qx::testing {

class ScreenTest : public DriveTest {
 protected:
  ScreenTest() : DriveTest({.name = "qxscreen"}) {}
  void SetUp() override;

  static std::string Ext(int scan_code) {
    return std::string(1, '\0') + static_cast<char>(scan_code);
  }

  // The pixels of a rectangle as text: '#' where the pixel differs from the
  // background colour, '.' where it does not; one string per pixel row.
  static std::vector<std::string> Picture(int x, int y, int width, int height,
                                          int background = 0);

  std::string ReadDriveFile(const std::string& name) const {
    return ReadFile(name);
  }
  std::vector<std::string> DriveEntries() const;
};

}  // namespace qx::testing
