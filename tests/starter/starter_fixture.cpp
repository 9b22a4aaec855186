#include "tests/starter/starter_fixture.h"

#include <stdlib.h>

#include <fstream>

#include "platform/video.h"

namespace qx::testing {

void StarterTest::SetUp() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "qxstart-test-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  drive_ = pattern;
  install_dir_ = drive_ / "QUORAX";
  std::filesystem::create_directory(install_dir_);
  setenv("QUORAX_DRIVE_C", drive_.c_str(), 1);
  Machine::CreateNew(Clock::kVirtual);
  std::ofstream(drive_ / "Quorax.cfg", std::ios::binary)
      << "C:\\XP\\\r\nuser@example.org\r\nUser Name\r\nC:\\QUORAX\\\r\nextra\r\n";
  WriteSettings();
}

void StarterTest::TearDown() {
  machine().SetFrontEnd(nullptr);
  std::filesystem::remove_all(drive_);
}

void StarterTest::WriteSettings() {
  std::ofstream(install_dir_ / "QRXSETUP.SET", std::ios::binary)
      << settings_.title_style << "\r\n"
      << settings_.light_square_colour << "\r\n"
      << settings_.dark_square_colour << "\r\n"
      << settings_.own_piece_colour << "\r\n"
      << settings_.opponent_piece_colour << "\r\n";
}

void StarterTest::WritePalette(const std::vector<long>& numbers) {
  std::ofstream out(install_dir_ / "quorax.pal", std::ios::binary);
  for (long n : numbers) out << " " << n << " \r\n";
}

long StarterTest::TestPaletteNumber(int entry) {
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
  std::vector<uint8_t> bytes = {0xFD, 0x00, 0xA0, 0x00, 0x00, 0x00, 0xFA};
  for (int i = 0; i < 64000; ++i) bytes.push_back(static_cast<uint8_t>(i % 251));
  WritePicture(bytes);
}

void StarterTest::PaintPattern() {
  SetVideoMode(VideoMode::kEga640x350, false);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) PutPixel(x, y, PatternColour(x, y));
  }
}

}  // namespace qx::testing
