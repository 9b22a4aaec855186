// SPDX-License-Identifier: GPL-3.0-or-later
// A lock that the processes of the host take in turn on one file or
// directory, so that a hand-over through a fixed file name stays private to
// one run while it lasts.
#pragma once

#include <string_view>
#include <utility>

namespace qx {

class FileLock {
 public:
  FileLock() = default;
  ~FileLock() { Release(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  // The lock goes with the object; the one moved from holds nothing.
  FileLock(FileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileLock& operator=(FileLock&& other) noexcept {
    if (this != &other) {
      Release();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }

  // Takes the exclusive lock on the existing file or directory at the DOS
  // path, waiting at most wait_s (real time) while the machine keeps pumping
  // its window. False, holding nothing, when the path cannot be opened, the
  // file system has no locks, or another process keeps the lock that long:
  // the caller goes on without it. Holding the lock already is success.
  bool Acquire(std::string_view dos_path, double wait_s);

  // Lets the next process take it; nothing when not held. Ending the
  // process releases it too.
  void Release();

  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace qx
