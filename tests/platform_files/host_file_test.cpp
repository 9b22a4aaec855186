// SPDX-License-Identifier: GPL-3.0-or-later
// Host files of the post office: who may read what it creates, and the
// store's lock as a reader tries it.
#include "platform/host_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/dos_file.h"
#include "platform/host_install.h"
#include "tests/platform_files/scratch_drive.h"
#include "tests/support/file_modes.h"

namespace qx {
namespace {

using testing::ModeOf;
using testing::OpenUmask;

class HostFileTest : public testing::ScratchDrive {};

// Under an umask that takes nothing away, what is made for its owner only
// is 0600 or 0700; a file that replaces one others could read is so too,
// while an ordinary replacement keeps the old mode.
TEST_F(HostFileTest, WhatIsMadeForItsOwnerIsTheOwnersOnly) {
  const OpenUmask open_umask;
  MakeHostDirectories(Host("XP"));
  MakeHostDirectories(Host("XP/POST/alt/neu"), FileAccess::kOwnerOnly);
  Put("XP/POST/alt/index.txt", "alt");
  ::chmod(Host("XP/POST/alt/index.txt").c_str(), 0644);
  Put("XP/POST/alt/frei.txt", "alt");
  ::chmod(Host("XP/POST/alt/frei.txt").c_str(), 0664);

  const auto write = [](const char* dos_path, FileAccess access) {
    TextOutput output(dos_path, OutputMode::kReplace, Durability::kSynced,
                      access);
    output.WriteLine("neu");
    output.Close();
  };
  write("C:\\XP\\POST\\alt\\index.txt", FileAccess::kOwnerOnly);
  write("C:\\XP\\POST\\alt\\frei.txt", FileAccess::kAsBefore);
  write("C:\\XP\\POST\\neu.txt", FileAccess::kOwnerOnly);
  write("C:\\XP\\offen.txt", FileAccess::kAsBefore);
  ASSERT_TRUE(WriteNewHostFile(Host("XP/POST/1.eml"), "Mail"));

  struct Case {
    const char* path;
    int mode;
  };
  const Case cases[] = {
      {"XP", 0777},  // made for anyone, and left as it was
      {"XP/POST", 0700},
      {"XP/POST/alt", 0700},
      {"XP/POST/alt/neu", 0700},
      {"XP/POST/alt/index.txt", 0600},
      {"XP/POST/alt/frei.txt", 0664},
      {"XP/POST/neu.txt", 0600},
      {"XP/offen.txt", 0666},
      {"XP/POST/1.eml", 0600},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ModeOf(Host(c.path)), c.mode) << c.path;
  }
  EXPECT_EQ(Get("XP/POST/alt/index.txt"), "neu\r\n");
}

TEST_F(HostFileTest, NarrowingTakesOnlyTheOthersAccessAway) {
  struct Case {
    const char* name;
    int before;
    int after;
  };
  const Case cases[] = {
      {"offen", 0755, 0700},
      // Never more than the owner had.
      {"nur_lesen", 0555, 0500},
      {"sticky", 01777, 01700},
  };
  for (const Case& c : cases) {
    MakeDir(c.name);
    ::chmod(Host(c.name).c_str(), static_cast<mode_t>(c.before));
    NarrowToOwner(Host(c.name));
    EXPECT_EQ(ModeOf(Host(c.name)), c.after) << c.name;
  }
  Put("mail.eml", "x");
  ::chmod(Host("mail.eml").c_str(), 0644);
  NarrowToOwner(Host("mail.eml"));
  EXPECT_EQ(ModeOf(Host("mail.eml")), 0600);
  NarrowToOwner(Host("nichts"));  // nothing there: nothing to do
  EXPECT_EQ(ModeOf(Host("nichts")), -1);
}

// A reader only tries the store's lock: it gets it when nobody holds it,
// else nothing, at once, whether the holder is this process or another.
TEST_F(HostFileTest, TryingTheLockNeverWaits) {
  const std::string lock_path = Host(".lock");
  {
    const HostFileLock held(lock_path);
    EXPECT_EQ(HostFileLock::TryTake(lock_path), nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(HostFileLock::TryTake(lock_path) ? 1 : 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child got a held lock";
  }
  std::unique_ptr<HostFileLock> taken = HostFileLock::TryTake(lock_path);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(HostFileLock::TryTake(lock_path), nullptr);
  taken.reset();
  EXPECT_NE(HostFileLock::TryTake(lock_path), nullptr);
  // No directory to put the lock file in: no lock, and no error.
  EXPECT_EQ(HostFileLock::TryTake(Host("fehlt/.lock")), nullptr);
}

}  // namespace
}  // namespace qx
