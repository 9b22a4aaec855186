// SPDX-License-Identifier: GPL-3.0-or-later
// A process that holds a secret (a mail server's password) keeps its memory
// to itself.
#pragma once

namespace qx {

// From now on the process leaves no core dump, not even to a crash reporter
// that takes those of non-dumpable processes, and no other process of the
// user may read its memory (a debugger, /proc/PID/mem). A program it starts
// afterwards is dumpable again and inherits the core size limit of 0, which
// it may raise.
void KeepMemoryPrivate();

}  // namespace qx
