// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dos_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/run_error.h"
#include "tests/platform_files/scratch_drive.h"

namespace qx {
namespace {

using testing::ErrorOf;

// Checks how DOS-style paths and program names become host paths, on a scratch drive whose
// mixed-case names show whether a result took its spelling from the disk or from the caller. Each
// test starts from the same small tree, compares results with Host() paths and reads failures as
// error numbers through ErrorOf(). Drive roots come from environment variables and relative names
// from the current directory, both shared by the whole process, so tests that change them do so
// step by step in a fixed order.
class DosPathTest : public testing::ScratchDrive {
 protected:
  void SetUp() override {
    ScratchDrive::SetUp();
    Put("Quorax/qxboard", "#!/bin/true\n");
    Put("Quorax/ReadMe.Txt", "x");
    MakeDir("XP/AutoExec");
    ::unsetenv("QUORAX_DRIVE_Q");
  }
};

TEST_F(DosPathTest, MapsDrivePathsWithoutRegardToCase) {
  struct Case {
    const char* dos;
    const char* host;  // relative to drive C
  };
  // Drive letter, either slash, doubled and trailing separators make no difference; without a
  // drive, a leading backslash means the root of C.
  const Case cases[] = {
      {"C:\\QUORAX\\README.TXT", "Quorax/ReadMe.Txt"},
      {"c:/quorax/readme.txt", "Quorax/ReadMe.Txt"},
      {"C:quorax\\ReadMe.txt", "Quorax/ReadMe.Txt"},
      {"\\Quorax\\readme.TXT", "Quorax/ReadMe.Txt"},
      {"C:\\\\XP\\\\autoexec\\", "XP/AutoExec"},
      // A missing last component keeps the name as written.
      {"C:\\XP\\AUTOEXEC\\chess1.msd", "XP/AutoExec/chess1.msd"},
      {"C:\\QUORAX.tmp", "QUORAX.tmp"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResolveDosPath(c.dos), Host(c.host)) << c.dos;
  }
}

TEST_F(DosPathTest, FailsOnMissingDirectoriesAndBadNames) {
  struct Case {
    const char* dos;
    int error;
  };
  // Only the last component may be missing: NOPE in the middle gives 76, while an empty path gives
  // 64.
  const Case cases[] = {
      {"C:\\NOPE\\x.txt", 76},
      {"C:\\XP\\NOPE\\AUTOEXEC\\x.msd", 76},
      {"C:\\QUORAX\\README.TXT\\x", 76},  // a file on the way
      {"Q:\\x.txt", 76},                  // unmapped drive
      {"", 64},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorOf([&] { ResolveDosPath(c.dos); }), c.error) << c.dos;
  }
}

TEST_F(DosPathTest, DriveRootsComeFromTheEnvironment) {
  ::setenv("QUORAX_DRIVE_Q", Host("XP").c_str(), 1);
  EXPECT_EQ(ResolveDosPath("q:\\AUTOEXEC"), Host("XP/AutoExec"));
  ::unsetenv("QUORAX_DRIVE_Q");

  const char* home = std::getenv("HOME");
  // Copied at once, since a later setenv or unsetenv may invalidate what getenv returned.
  std::string saved_home = home != nullptr ? home : "";
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::string saved_xdg = xdg != nullptr ? xdg : "";
  ::unsetenv("QUORAX_DRIVE_C");
  ::setenv("XDG_DATA_HOME", "/xdg/data", 1);
  EXPECT_EQ(DriveRoot('c'), "/xdg/data/quorax/drive_c");
  ::setenv("HOME", "/home/someone", 1);
  // A relative XDG_DATA_HOME is ignored.
  ::setenv("XDG_DATA_HOME", "xdg/data", 1);
  EXPECT_EQ(DriveRoot('C'), "/home/someone/.local/share/quorax/drive_c");
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(DriveRoot('C'), "/home/someone/.local/share/quorax/drive_c");
  // Only C has a default root; D without a variable has none.
  EXPECT_EQ(DriveRoot('D'), std::nullopt);
  // A drive root that does not exist is a missing path, not a crash.
  EXPECT_EQ(ErrorOf([] { ResolveDosPath("C:\\Quorax.cfg"); }), 76);
  ::setenv("HOME", saved_home.c_str(), 1);
  if (xdg != nullptr) ::setenv("XDG_DATA_HOME", saved_xdg.c_str(), 1);
}

TEST_F(DosPathTest, HostAndRelativePaths) {
  std::string host = Host("Quorax/ReadMe.Txt");
  EXPECT_EQ(ResolveDosPath(host), host);

  // Relative names resolve against the current directory and stay relative; it is put back before
  // the scratch directory is removed.
  std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(drive() / "Quorax");
  EXPECT_EQ(ResolveDosPath("README.TXT"), "ReadMe.Txt");
  EXPECT_EQ(ResolveDosPath("CHESSTMP.$$$"), "CHESSTMP.$$$");
  EXPECT_EQ(ResolveDosPath("..\\XP\\AUTOEXEC"), "../XP/AutoExec");
  std::filesystem::current_path(before);
}

TEST_F(DosPathTest, ProgramNamesFindHostExecutables) {
  EXPECT_EQ(ResolveProgram("C:\\QUORAX\\QXBOARD.EXE"), Host("Quorax/qxboard"));
  EXPECT_EQ(ResolveProgram("C:\\QUORAX\\qxboard"), Host("Quorax/qxboard"));
  EXPECT_EQ(ResolveProgram("C:\\QUORAX\\README.TXT"),
            Host("Quorax/ReadMe.Txt"));
  // A missing program or directory yields nullopt, where ResolveDosPath would throw 76 for the
  // directory.
  EXPECT_EQ(ResolveProgram("C:\\QUORAX\\QXSTART.EXE"), std::nullopt);
  EXPECT_EQ(ResolveProgram("C:\\NOPE\\QXSTART.EXE"), std::nullopt);
  EXPECT_EQ(ResolveProgram("C:\\XP\\AUTOEXEC.EXE"), std::nullopt);  // directory
}

}  // namespace
}  // namespace qx
