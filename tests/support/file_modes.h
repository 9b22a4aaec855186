// SPDX-License-Identifier: GPL-3.0-or-later
// Permission bits in tests: what a file or directory has, and an umask that
// lets everything through for the length of a test, so that a mode seen
// afterwards is the one the code chose and not the umask's doing.
#pragma once

#include <sys/stat.h>

#include <string>

namespace qx::testing {

// The permission bits (07777) at a path, or -1 when nothing is there.
inline int ModeOf(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return -1;
  return static_cast<int>(st.st_mode & 07777);
}

class OpenUmask {
 public:
  OpenUmask() : saved_(::umask(0)) {}
  ~OpenUmask() { ::umask(saved_); }
  OpenUmask(const OpenUmask&) = delete;
  OpenUmask& operator=(const OpenUmask&) = delete;

 private:
  mode_t saved_;
};

}  // namespace qx::testing
