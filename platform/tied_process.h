// SPDX-License-Identifier: GPL-3.0-or-later
// Starting a host program that never outlives the program that started it.
#pragma once

#include <sys/types.h>

#include <string>

namespace qx {

class Machine;

enum class ProcessGroup { kParents, kOwn };

// Starts the host program directly (no shell) with argv and this process's
// environment, in this process's group or in a group of its own. The child
// gets SIGTERM when the thread that started it ends, however it ends (also
// by SIGKILL), so that no companion keeps running after its QUORAX.
// Returns the pid, or -1 with errno set when the program could not be
// started (it does not exist, is not executable, is no program).
pid_t StartTiedProcess(const std::string& host_path, char* const argv[],
                       ProcessGroup group);

// Waits for the child `pid` and reaps it; returns its wait status (as
// waitpid gives it; -1 when it was lost). Blocks in waitpid when nothing has
// to be pumped (no window, and not attached to a machine whose window may
// close). Otherwise it sleeps on the child's pidfd: with a window, in the
// window's own wait, which handles events and shows the child's drawing;
// attached, waking once a frame to see whether the window has closed.
// Kernels without pidfds get the same from a short sleep between polls.
int WaitForTiedProcess(pid_t pid, Machine& machine);

}  // namespace qx
