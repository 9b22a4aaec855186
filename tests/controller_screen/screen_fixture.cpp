// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/controller_screen/screen_fixture.h"

#include <filesystem>

#include "platform/video.h"

namespace qx::testing {

// The fixture puts the program's screen on top of the temporary drive set up by DriveTest, and
// reads pixels and file names back as strings that tests can compare whole.
void ScreenTest::SetUp() {
  DriveTest::SetUp();
  // A fatal assertion in the base only returns from the base, so the failure has to be checked
  // here before going on.
  if (HasFatalFailure()) return;
  StartQuoraxScreen();
}

std::vector<std::string> ScreenTest::Picture(int x, int y, int width,
                                             int height, int background) {
  std::vector<std::string> rows;
  for (int dy = 0; dy < height; ++dy) {
    std::string row;
    for (int dx = 0; dx < width; ++dx) {
      row += GetPixel(x + dx, y + dy) == background ? '.' : '#';
    }
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::string> ScreenTest::DriveEntries() const {
  std::vector<std::string> names;
  // Lists the top level only, in no guaranteed order; sort before comparing several names.
  for (const auto& entry : std::filesystem::directory_iterator(drive())) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

}  // namespace qx::testing
