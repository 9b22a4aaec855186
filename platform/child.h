// SPDX-License-Identifier: GPL-3.0-or-later
// Child programs: the DOS way of running a companion and waiting for it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qx {

// Runs a DOS command line such as InstallDir + "QXBOARD.EXE  1, 52,3": the
// program name ends at the first blank, everything after it (leading blanks
// kept) is the tail, passed as the only argument. Started directly, without a
// shell, with QUORAX_PC in its environment; waited for while the machine keeps
// pumping its window. The exit status is not looked at; a program that cannot
// be found or started is ignored like any failed child, with a line on
// standard error.
void RunChild(std::string_view command_line);

// Checks before any run that a DOS program name, resolved as RunChild
// resolves it, names a host program that can be started: a readable,
// executable file that is a binary or a "#!" script. Throws RunError 53 (76
// for a missing directory on the way, 70 for an unreadable file) otherwise.
void CheckStartable(std::string_view dos_program);

// Replaces the running program (the hand-over to the setup program). Returns
// only if the program could not be started.
void Exec(std::string_view dos_program);

// The command tail on the child side, from the operands of its command
// line: one is the tail as given, several are joined with single blanks,
// none gives "".
std::string CommandTail(const std::vector<std::string>& operands);

}  // namespace qx
