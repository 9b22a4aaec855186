// SPDX-License-Identifier: GPL-3.0-or-later
// qxpgn's way from arbitrary bytes to PGN: the mail decoded or taken as a
// text copy, the game read, the move text wrapped. Never crashes, and every
// move text line is in the export form: no blank at either end, no "%" at
// its start, at most 79 characters unless nothing but percent signs could
// follow its first character.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pgn/mail_game.h"
#include "pgn/pgn_export.h"
#include "platform/run_error.h"
#include "post/mail/received_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::optional<qx::pgn::MailGame> mail;
  try {
    mail = qx::pgn::ReadMailGame(qx::post::ReceivedText(bytes));
  } catch (const qx::RunError&) {
    return 0;
  }
  if (!mail) return 0;
  const std::vector<std::string> lines = qx::pgn::PgnLines(PgnGameOf(*mail));
  bool move_text = false;
  for (const std::string& line : lines) {
    if (line.empty()) {
      move_text = true;
      continue;
    }
    if (!move_text) continue;
    if (line.front() == ' ' || line.back() == ' ' || line.front() == '%') {
      std::abort();
    }
    if (line.size() > 79 && line.find_first_not_of("% ", 1) <= 79) {
      std::abort();
    }
  }
  return 0;
}
