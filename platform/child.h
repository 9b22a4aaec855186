// Child programs: the DOS way of running a companion and waiting for it.
#pragma once

#include <string>
#include <string_view>

namespace qx {

// Runs a DOS command line such as InstallDir + "QXBOARD.EXE  1, 52,3": the
// program name ends at the first blank, everything after it (leading blanks
// kept) is the tail, passed as the only argument. Started directly, without a
// shell, with QUORAX_PC in its environment; waited for while the machine keeps
// pumping its window. The exit status is not looked at; a program that cannot
// be found or started is ignored like any failed child.
void RunChild(std::string_view command_line);

// Replaces the running program (the hand-over to the setup program). Returns
// only if the program could not be started.
void Exec(std::string_view dos_program);

// The command tail on the child side: one argument is the tail as given,
// several are joined with single blanks, none gives "".
std::string CommandTail(int argc, char** argv);

}  // namespace qx
