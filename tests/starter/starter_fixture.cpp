// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/starter/starter_fixture.h"

#include <fstream>

#include "platform/video.h"

namespace qx::testing {

// Lays out the drive C that a starter run reads: SetUp writes the configuration and settings, and
// the palette and picture helpers add their files on request. WriteSettings has to come before
// them, since it creates the QUORAX directory and the plain streams used here do not.
void StarterTest::SetUp() {
  DriveTest::SetUp();
  // A failed ASSERT in the base SetUp only returns from that function.
  if (HasFatalFailure()) return;
  install_dir_ = drive() / "QUORAX";
  WriteConfig(Config{"C:\\XP\\", "user@example.org", "User Name",
                     "C:\\QUORAX\\", "extra"});
  WriteSettings();
}

void StarterTest::WritePalette(const std::vector<long>& numbers) {
  std::ofstream out(install_dir_ / "quorax.pal", std::ios::binary);
  for (long n : numbers) out << " " << n << " \r\n";
}

long StarterTest::TestPaletteNumber(int entry) {
  // Entry 130 gives 2 + 256 * 32 + 65536 = 73730.
  return entry % 64 + 256L * ((entry / 4) % 64) + 65536L * 1;
}

void StarterTest::WriteTestPalette() {
  std::vector<long> numbers;
  for (int i = 0; i < 256; ++i) numbers.push_back(TestPaletteNumber(i));
  WritePalette(numbers);
}

void StarterTest::WritePicture(const std::vector<uint8_t>& bytes) {
  std::ofstream(install_dir_ / "quorax.pic", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

void StarterTest::WriteTestPicture() {
  // After the first byte come segment, offset and count, low byte first: 00 FA is 0xFA00 = 64000.
  std::vector<uint8_t> bytes = {0xFD, 0x00, 0xA0, 0x00, 0x00, 0x00, 0xFA};
  for (int i = 0; i < 64000; ++i)
    bytes.push_back(static_cast<uint8_t>(i % 251));
  WritePicture(bytes);
}

void StarterTest::PaintPattern() {
  SetVideoMode(VideoMode::kEga640x350, Picture::kClear);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) PutPixel(x, y, PatternColour(x, y));
  }
}

}  // namespace qx::testing
