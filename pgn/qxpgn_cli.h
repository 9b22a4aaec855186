// The program qxpgn: the game of a mail, a reply file or standard input
// as PGN on standard output.
#pragma once

#include <string>
#include <vector>

namespace qx::pgn {

// The arguments after the program name; the exit code: 0 written, 1 no
// game or an unreadable file (a German message on standard error), 2 a
// wrong call.
int RunQxpgn(const std::vector<std::string>& args);

}  // namespace qx::pgn
