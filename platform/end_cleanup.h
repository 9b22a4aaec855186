// SPDX-License-Identifier: GPL-3.0-or-later
// What a program leaves behind however it ends: files and private
// directories it removes at exit and when SIGINT, SIGTERM or SIGHUP ends it.
#pragma once

#include <string>

namespace qx {

enum class LeftOver { kFile, kDirectory };

// Removes the host path when this process ends: at exit (also the exit of a
// closed window, which skips the stack's destructors) and on SIGINT, SIGTERM
// and SIGHUP, after which the signal ends the process as it would have. A
// directory goes with the files in it. Only the registering process removes
// the path, not a forked copy. A handler the program installed itself for a
// signal is left alone. Paths longer than the host allows are ignored.
void RemoveAtEnd(const std::string& host_path, LeftOver kind);

// Forgets a path given to RemoveAtEnd (it was removed, or handed on).
void KeepAtEnd(const std::string& host_path);

}  // namespace qx
