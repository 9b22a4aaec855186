// Test fixture: an empty temporary directory as drive C (QUORAX_DRIVE_C),
// with helpers to lay out host files in it; removed after the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/run_error.h"

namespace qx::testing {

class ScratchDrive : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "qxfiles.XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    drive_ = root_ / DriveName();
    std::filesystem::create_directories(drive_);
    ::setenv("QUORAX_DRIVE_C", drive_.c_str(), 1);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(root_, ignored);
  }

  // The name of the drive directory inside the temporary root.
  virtual std::string DriveName() const { return "drive_c"; }

  void Put(const std::string& relative, const std::string& bytes) {
    std::filesystem::path path = drive_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  void MakeDir(const std::string& relative) {
    std::filesystem::create_directories(drive_ / relative);
  }
  std::string Get(const std::string& relative) const {
    std::ifstream in(drive_ / relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Host path of a file of drive C.
  std::string Host(const std::string& relative) const { return (drive_ / relative).string(); }
  const std::filesystem::path& drive() const { return drive_; }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
  std::filesystem::path drive_;
};

// Runs the body and gives the run-time error number it threw, 0 for none.
template <typename Body>
int ErrorOf(Body body) {
  try {
    body();
  } catch (const RunError& error) {
    return error.code();
  }
  return 0;
}

}  // namespace qx::testing
