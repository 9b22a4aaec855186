// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/games/game_outcome.h"

#include "common/line_list.h"
#include "pgn/line_wrap.h"
#include "pgn/pgn_export.h"
#include "post/mail/charset.h"

namespace qx::post {

chess::Outcome OutcomeOfTurns(const std::vector<std::string>& turns) {
  // A turn's text holds its lines trimmed and joined by blanks, and no line
  // that QUORAX writes has a blank inside.
  LineList lines;
  for (const std::string& turn : turns) {
    for (const std::string& line : pgn::WordsOf(turn)) lines.push_back(line);
  }
  return pgn::MoveListOutcome(lines);
}

std::string OutcomeText(chess::Outcome outcome) {
  switch (outcome) {
    case chess::Outcome::kWhiteWins:
      return "Matt, 1-0";
    case chess::Outcome::kBlackWins:
      return "Matt, 0-1";
    case chess::Outcome::kStalemate:
      return Utf8ToCp437("Patt, ½-½");
    case chess::Outcome::kOpen:
      break;
  }
  return {};
}

}  // namespace qx::post
