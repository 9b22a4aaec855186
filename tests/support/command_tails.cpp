// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/command_tails.h"

namespace qx::testing {

// Turns recorded command lines into short texts to compare, in their original order and one for
// each line.
std::vector<std::string> CommandTails(const std::vector<std::string>& commands,
                                      const std::string& install_dir) {
  std::vector<std::string> tails;
  for (const std::string& line : commands) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    tails.push_back(line.rfind(install_dir, 0) == 0
                        ? line.substr(install_dir.size())
                        : "(elsewhere) " + line);
  }
  return tails;
}

}  // namespace qx::testing
