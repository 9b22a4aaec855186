// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/tied_process.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "tests/platform_files/scratch_drive.h"

namespace qx {
namespace {

// Checks that a program which cannot be started is reported to the caller as -1 with the reason in
// errno, for files the fixture lays out on the scratch drive.
class TiedProcessTest : public testing::ScratchDrive {};

TEST_F(TiedProcessTest, AProgramThatCannotStartGivesItsReason) {
  Put("plain.txt", "no program\n");
  // Made executable below but with no format the kernel knows, so it passes the permission check
  // and fails with ENOEXEC.
  Put("text_program", "no program either\n");
  ::chmod(Host("text_program").c_str(), 0755);
  struct Case {
    std::string path;
    int error;
  };
  const Case cases[] = {
      {Host("missing"), ENOENT},
      {Host("plain.txt"), EACCES},
      {Host("text_program"), ENOEXEC},
      {Host(""), EACCES},  // the drive's directory
  };
  for (const Case& c : cases) {
    char* argv[] = {const_cast<char*>(c.path.c_str()), nullptr};
    // Cleared so that a value left by the previous case cannot pass for this one's.
    errno = 0;
    EXPECT_EQ(StartTiedProcess(c.path, argv, ProcessGroup::kParents), -1)
        << c.path;
    EXPECT_EQ(errno, c.error) << c.path;
  }
}

}  // namespace
}  // namespace qx
