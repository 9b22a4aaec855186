// Test fixture for the screen helpers, board display and menu: a fresh
// headless machine with virtual time in the 640x350 mode, an empty temporary
// drive C, and helpers to feed keys and read the picture back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace qx::testing {

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Keys as the keyboard delivers them: one character, or "\0" + scan code.
  static void PushKeys(const std::vector<std::string>& keys);
  static std::string Ext(int scan_code) {
    return std::string(1, '\0') + static_cast<char>(scan_code);
  }

  // The pixels of a rectangle as text: '#' where the pixel differs from the
  // background colour, '.' where it does not; one string per pixel row.
  static std::vector<std::string> Picture(int x, int y, int width, int height,
                                          int background = 0);

  // The characters read back from cells (row, column .. column + count - 1).
  static std::string CellText(int row, int column, int count);

  // Whether any pixel of the text cell shows the colour.
  static bool CellHasColour(int row, int column, int colour);

  std::string ReadDriveFile(const std::string& name) const;
  std::vector<std::string> DriveEntries() const;

 private:
  std::filesystem::path drive_;
};

}  // namespace qx::testing
