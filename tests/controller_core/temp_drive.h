// Test fixture: a fresh headless machine with virtual time and an empty
// temporary drive C, removed after the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/machine.h"

namespace qx::testing {

class TempDriveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "qxcore.XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    drive_ = pattern;
    ::setenv("QUORAX_DRIVE_C", drive_.c_str(), 1);
    Machine::CreateNew(Clock::kVirtual);
  }
  void TearDown() override { std::filesystem::remove_all(drive_); }

  // Writes a file under drive C (relative host path), bytes as given.
  void WriteFile(const std::string& relative, const std::string& bytes) {
    std::filesystem::path path = drive_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::string ReadFile(const std::string& relative) const {
    std::ifstream in(drive_ / relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  bool Exists(const std::string& relative) const {
    return std::filesystem::exists(drive_ / relative);
  }
  const std::filesystem::path& drive() const { return drive_; }

 private:
  std::filesystem::path drive_;
};

// Lines joined with CR LF after each, as DOS text files are written.
inline std::string CrLf(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace qx::testing
