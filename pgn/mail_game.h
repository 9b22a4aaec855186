// SPDX-License-Identifier: GPL-3.0-or-later
// What one game mail or reply file says about its game: the DatFile block
// as QUORAX reads it, and from the header lines the other address and the
// date.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/side.h"
#include "pgn/pgn_export.h"

namespace qx::pgn {

struct MailGame {
  std::string sender;              // the block's address
  Side sender_side = Side::kNone;  // as the block says
  std::string recipient;  // "Empfänger:", "Empfaenger:" or "To:", may be ""
  std::string date = "????.??.??";  // PGN form, this without a date
  std::string message;              // the sender's short message
  int turn = 0;                     // the turn the message belongs to
  LineList move_lines;
};

// The game in a mail's bytes (code page 437); nullopt without a DatFile
// begin line. A block cut off inside its header throws RunError 62, as
// QUORAX stops on it.
std::optional<MailGame> ReadMailGame(std::string_view bytes);

// The game of a reply's text (its lines from line 5 on) sent to
// `recipient`; nullopt without a DatFile begin line, 62 as above.
std::optional<MailGame> ReadReplyGame(const std::string& recipient,
                                      const std::vector<std::string>& text);

// The date of a header value: "Sa 14.03.1998, 19:42" or
// "Sat, 14 Mar 1998 19:42:00 +0100" give "1998.03.14"; "" for neither.
std::string PgnDate(std::string_view header_value);

// White and Black by the sender's colour, the date and the sender's
// message as the comment of its turn.
PgnGame PgnGameOf(const MailGame& mail);

}  // namespace qx::pgn
