// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/child_args.h"

#include <sys/wait.h>

namespace qx {

std::vector<char*> ArgvOf(std::vector<std::string>& words) {
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  // The pointers reach into the strings' own buffers, so changing a word afterwards can leave its
  // entry dangling.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  return argv;
}

int ExitStatusOf(int wait_status) {
  if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
  // Same numbering as a shell: SIGKILL, signal 9, gives 137.
  if (WIFSIGNALED(wait_status)) return 128 + WTERMSIG(wait_status);
  return -1;
}

}  // namespace qx
