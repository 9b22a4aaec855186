// SPDX-License-Identifier: GPL-3.0-or-later
// What one game mail or reply file says about its game: the DatFile block
// as QUORAX reads it, and from the header lines the other address and the
// date.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pgn/pgn_export.h"

namespace qx::pgn {

struct MailGame {
  std::string sender;     // the block's address
  int sender_side = 0;    // 1 White, 2 Black, as the block says
  std::string recipient;  // "Empfänger:", "Empfaenger:" or "To:", may be ""
  std::string date;       // PGN form, "????.??.??" when the mail has none
  std::string message;    // the sender's short message
  int turn = 0;           // the turn the message belongs to
  LineList move_lines;
};

// The game in a mail's bytes (code page 437); nullopt without a DatFile
// begin line. A block cut off inside its header throws RunError 62, as
// QUORAX stops on it.
std::optional<MailGame> ReadMailGame(std::string_view bytes);

// The date of a header value: "Sa 14.03.1998, 19:42" or
// "Sat, 14 Mar 1998 19:42:00 +0100" give "1998.03.14"; "" for neither.
std::string PgnDate(std::string_view header_value);

// White and Black by the sender's colour, the date and the sender's
// message as the comment of its turn.
PgnGame PgnGameOf(const MailGame& mail);

}  // namespace qx::pgn
