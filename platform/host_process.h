// SPDX-License-Identifier: GPL-3.0-or-later
// Running a host program as a child and waiting for it, outside the
// machine: the post office starts the game this way, with the environment
// it has (QUORAX_PC or none).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// Starts `program` (a host path) with `args` after argv[0], without a shell,
// inheriting the environment, and waits for it. Returns its exit status,
// 128 + the signal number when a signal ended it, or -1 when it could not be
// started.
int RunHostProgram(const std::string& program,
                   const std::vector<std::string>& args);

// What a program run through pipes left: its status as RunHostProgram
// gives it, and what it wrote on standard output and standard error.
struct PipedRun {
  int status = -1;
  std::string output;
  std::string errors;
};

// Starts `program` with `args` like RunHostProgram (a name without "/" is
// looked up in PATH), writes `input` to its standard input and closes it
// (without input the child reads the caller's standard input), collects
// its standard output and standard error, and waits for it.
PipedRun RunHostProgramPiped(const std::string& program,
                             const std::vector<std::string>& args,
                             std::optional<std::string_view> input);

}  // namespace qx
