// SPDX-License-Identifier: GPL-3.0-or-later
// Test helper: writes what a child program received (its argument count, its
// command tail, whether QUORAX_PC was set) into the file named by
// $QX_ECHO_OUT.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/child.h"

int main(int argc, char** argv) {
  const char* out = std::getenv("QX_ECHO_OUT");
  if (out == nullptr) return 2;
  std::FILE* file = std::fopen(out, "w");
  if (file == nullptr) return 3;
  std::string tail =
      qx::CommandTail(std::vector<std::string>(argv + 1, argv + argc));
  std::fprintf(file, "%d[%s]%s", argc - 1, tail.c_str(),
               std::getenv("QUORAX_PC") != nullptr ? "pc" : "");
  std::fclose(file);
  return 7;
}
