// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/drive_test.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/machine.h"
#include "tests/support/test_machine.h"

namespace qx::testing {

// Gives each test its own drive C in a temporary directory and takes it away again. SetUp makes
// the directory, points QUORAX_DRIVE_C at it and only then creates the machine; TearDown undoes
// this in a failure-tolerant way. Between the two, the file helpers resolve relative paths against
// drive_, and the configuration and settings writers go through CrLf and WriteFile.
void DriveTest::SetUp() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / (options_.name + ".XXXXXX"))
          .string();
  // mkdtemp replaces the X characters in place, so pattern holds the real name afterwards. root_
  // is set only once this has succeeded.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  root_ = pattern;
  drive_ = root_ / DriveName();
  std::filesystem::create_directories(drive_);
  ::setenv("QUORAX_DRIVE_C", drive_.c_str(), 1);
  if (options_.machine) CreateTestMachine();
  if (options_.temp_dir) {
    std::filesystem::create_directories(TempDir());
    // Copied into a string because the setenv below may invalidate the pointer.
    if (const char* old = std::getenv("TMPDIR")) saved_tmpdir_ = old;
    ::setenv("TMPDIR", TempDir().c_str(), 1);
  }
}

void DriveTest::TearDown() {
  // A front-end may be a member of the fixture, as in StarterTest, and is destroyed with it, so
  // the machine must let go of it first.
  if (Machine::Exists()) Machine::Get().SetFrontEnd(nullptr);
  if (options_.temp_dir) {
    if (saved_tmpdir_) {
      ::setenv("TMPDIR", saved_tmpdir_->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
  }
  // Still empty when SetUp could not make the directory; there is nothing to remove then.
  if (root_.empty()) return;
  // Passing an error code keeps these calls from throwing on file system errors during cleanup.
  std::error_code ignored;
  std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(root_, ignored);
}

void DriveTest::WriteFile(const std::string& relative,
                          const std::string& bytes) const {
  const std::filesystem::path path = drive_ / relative;
  std::filesystem::create_directories(path.parent_path());
  // The temporary stream closes at the end of the statement, so the bytes can be read back at
  // once.
  std::ofstream(path, std::ios::binary) << bytes;
}

void DriveTest::MakeDir(const std::string& relative) const {
  std::filesystem::create_directories(drive_ / relative);
}

std::string DriveTest::ReadFile(const std::string& relative) const {
  std::ifstream in(drive_ / relative, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool DriveTest::Exists(const std::string& relative) const {
  return std::filesystem::exists(drive_ / relative);
}

void DriveTest::WriteConfig(std::initializer_list<std::string> lines) const {
  WriteFile("Quorax.cfg", CrLf(lines));
}

void DriveTest::WriteConfig(const Config& config) const {
  // The fields are told apart only by their line, so this order is the file format.
  WriteConfig({config.crosspoint_dir, config.own_address, config.user_name,
               config.install_dir, config.fifth_line});
}

void DriveTest::WriteSettings(const std::string& directory,
                              const Settings& settings) const {
  WriteFile(directory + "/QRXSETUP.SET",
            CrLf({std::to_string(settings.title_style),
                  std::to_string(settings.light_square_colour),
                  std::to_string(settings.dark_square_colour),
                  std::to_string(settings.own_piece_colour),
                  std::to_string(settings.opponent_piece_colour)}));
}

std::string CrLf(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace qx::testing
