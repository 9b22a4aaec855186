// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "tests/platform_files/scratch_drive.h"

namespace qx {
namespace {

using Clock = std::chrono::steady_clock;

class FileLockTest : public testing::ScratchDrive {};

// Held by one process, the lock is refused to another for as long as that
// one waits, and taken as soon as it is let go or its holder has ended.
TEST_F(FileLockTest, OneHolderAtATime) {
  FileLock mine;
  ASSERT_TRUE(mine.Acquire("C:\\", 1.0));
  EXPECT_TRUE(mine.Acquire("C:\\", 0.0));  // held already

  // Another holder: a second open of the directory, as another process has.
  FileLock other;
  const auto start = Clock::now();
  EXPECT_FALSE(other.Acquire("C:\\", 0.1));
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(100));
  EXPECT_FALSE(other.held());
  mine.Release();
  EXPECT_TRUE(other.Acquire("C:\\", 0.0));
  other.Release();

  // A child process that takes the lock and ends without letting go.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FileLock held;
    ::_exit(held.Acquire("C:\\", 1.0) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(mine.Acquire("C:\\", 0.0));
}

TEST_F(FileLockTest, WithoutThePathThereIsNoLock) {
  FileLock lock;
  EXPECT_FALSE(lock.Acquire("C:\\NODIR\\", 0.0));
  EXPECT_FALSE(lock.Acquire("Z:\\", 0.0));
  EXPECT_FALSE(lock.held());
}

}  // namespace
}  // namespace qx
