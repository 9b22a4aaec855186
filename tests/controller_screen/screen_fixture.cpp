#include "tests/controller_screen/screen_fixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/input.h"
#include "platform/machine.h"
#include "platform/text_screen.h"
#include "platform/video.h"

namespace qx::testing {

void ScreenTest::SetUp() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "qxscreen.XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  drive_ = pattern;
  ::setenv("QUORAX_DRIVE_C", drive_.c_str(), 1);
  Machine::CreateNew(Clock::kVirtual);
  SetVideoMode(VideoMode::kEga640x350, false);
  SetTextWindow(1, 25);
  SetMousePosition(100, 100);  // the rest position QUORAX sets at start
}

void ScreenTest::TearDown() { std::filesystem::remove_all(drive_); }

void ScreenTest::PushKeys(const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    if (key.size() == 2 && key[0] == '\0') {
      PushExtendedKey(static_cast<unsigned char>(key[1]));
    } else {
      for (char ch : key) PushKey(static_cast<unsigned char>(ch));
    }
  }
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

std::string ScreenTest::CellText(int row, int column, int count) {
  std::string text;
  for (int c = column; c < column + count; ++c) {
    text += static_cast<char>(ReadCellCharacter(row, c));
  }
  return text;
}

bool ScreenTest::CellHasColour(int row, int column, int colour) {
  for (int y = (row - 1) * 14; y < row * 14; ++y) {
    for (int x = (column - 1) * 8; x < column * 8; ++x) {
      if (GetPixel(x, y) == colour) return true;
    }
  }
  return false;
}

std::string ScreenTest::ReadDriveFile(const std::string& name) const {
  std::ifstream in(drive_ / name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> ScreenTest::DriveEntries() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(drive_)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

}  // namespace qx::testing
