// Running a host program as a child and waiting for it, outside the
// machine: the post office starts the game this way, with the environment
// it has (QUORAX_PC or none).
#pragma once

#include <string>
#include <vector>

namespace qx {

// Starts `program` (a host path) with `args` after argv[0], without a shell,
// inheriting the environment, and waits for it. Returns its exit status,
// 128 + the signal number when a signal ended it, or -1 when it could not be
// started.
int RunHostProgram(const std::string& program, const std::vector<std::string>& args);

}  // namespace qx
