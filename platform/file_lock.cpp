// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/dos_path.h"
#include "platform/machine.h"
#include "platform/run_error.h"

namespace qx {

// Retries a non-blocking flock about every millisecond until it succeeds, fails for good or runs
// out of time, pumping the machine between tries; the open descriptor both carries the lock and
// marks it as held.
bool FileLock::Acquire(std::string_view dos_path, double wait_s) {
  if (held()) return true;
  int fd = -1;
  try {
    fd = ::open(ResolveDosPath(dos_path).c_str(), O_RDONLY | O_CLOEXEC);
  } catch (const RunError&) {
    return false;
  }
  if (fd < 0) return false;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::duration<double>(wait_s);
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      fd_ = fd;
      return true;
    }
    const bool busy = errno == EWOULDBLOCK || errno == EINTR;
    // The deadline is tested after the attempt, so a wait_s of 0 still tries once.
    if (!busy || std::chrono::steady_clock::now() >= deadline) {
      ::close(fd);
      return false;
    }
    if (Machine::Exists()) Machine::Get().Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void FileLock::Release() {
  if (fd_ < 0) return;
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
}

}  // namespace qx
