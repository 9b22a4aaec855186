// SPDX-License-Identifier: GPL-3.0-or-later
// Command lines a run recorded instead of starting its companions, shortened
// for comparison in tests.
#pragma once

#include <string>
#include <vector>

namespace qx::testing {

// Each line with InstallDir taken off its start; a line that does not start
// with InstallDir is marked "(elsewhere) " instead.
std::vector<std::string> CommandTails(const std::vector<std::string>& commands,
                                      const std::string& install_dir);

}  // namespace qx::testing
