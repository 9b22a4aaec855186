// SPDX-License-Identifier: GPL-3.0-or-later
// What every place that starts a host program needs: the argv array for
// exec and the status a finished child reports.
#pragma once

#include <string>
#include <vector>

namespace qx {

// Pointers into `words` for exec, ended by a null pointer; valid while
// `words` lives unchanged.
std::vector<char*> ArgvOf(std::vector<std::string>& words);

// The exit status of a child from waitpid's status: its exit code, 128 +
// the signal number when a signal ended it, otherwise -1.
int ExitStatusOf(int wait_status);

}  // namespace qx
