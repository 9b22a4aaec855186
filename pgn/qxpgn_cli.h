// SPDX-License-Identifier: GPL-3.0-or-later
// The program qxpgn: the game of a mail, a reply file or standard input
// as PGN on standard output.
#pragma once

#include <string>
#include <string_view>

namespace qx::pgn {

// The text QUORAX would read for the bytes of a file: a mail decoded into its
// text copy, a text copy or a reply file as it is. The program passes the
// post office's decoder; the export itself knows no mail format.
using ReceivedTextOf = std::string (*)(std::string_view bytes);

// The whole command line (--help and --version answered first); the exit code:
// 0 written, 1 no game or an unreadable file (a German message on standard
// error), 2 a wrong call.
int RunQxpgn(int argc, const char* const* argv, ReceivedTextOf received_text);

}  // namespace qx::pgn
