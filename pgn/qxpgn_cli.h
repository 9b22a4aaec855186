// SPDX-License-Identifier: GPL-3.0-or-later
// The program qxpgn: the game of a mail, a reply file or standard input
// as PGN on standard output.
#pragma once

namespace qx::pgn {

// The whole command line (--help and --version answered first); the exit code:
// 0 written, 1 no game or an unreadable file (a German message on standard
// error), 2 a wrong call.
int RunQxpgn(int argc, const char* const* argv);

}  // namespace qx::pgn
