// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/record_turns.h"

#include <string_view>

#include "common/number_text.h"
#include "controller/game_record.h"

namespace qx {

// Groups a flat move list into turns, each with its number and piece records. A "#" line opens a
// turn, and the two-line records after it join the turn opened last. A turn line must not be
// empty, since substr(1) would throw.
int TurnNumberOf(std::string_view turn_line) {
  const double value = ValueOf(turn_line.substr(1));
  return value >= 0 && value < 1e9 ? static_cast<int>(value) : 0;
}

std::vector<chess::RecordTurn> RecordTurns(const LineList& move_lines) {
  bool complete = false;
  // Each turn uses up at least one line, so a limit of size + 1 is never reached.
  return RecordTurns(move_lines, move_lines.size() + 1, complete);
}

std::vector<chess::RecordTurn> RecordTurns(const LineList& move_lines,
                                           size_t limit, bool& complete) {
  std::vector<chess::RecordTurn> turns;
  // A stretch of a longer record fills its room.
  if (limit <= move_lines.size()) turns.reserve(limit);
  complete = false;
  for (size_t i = 0; i < move_lines.size(); ++i) {
    const std::string_view line = move_lines[i];
    if (!line.empty() && line[0] == '#') {
      // The limit is checked when a further turn begins, so the last turn allowed still gets all
      // its records.
      if (turns.size() == limit) return turns;
      turns.push_back({TurnNumberOf(line), {}});
      continue;
    }
    if (i + 1 == move_lines.size()) break;
    // Records before the first "#" line still move pieces on the board.
    if (turns.empty()) {
      if (limit == 0) return turns;
      turns.push_back({0, {}});
    }
    const bool black = line.starts_with("**");
    chess::PieceRecord record;
    record.colour = black ? chess::Colour::kBlack : chess::Colour::kWhite;
    record.from = RecordSlot(line.substr(black ? 2 : 1));
    record.to = RecordSlot(move_lines[++i]);
    turns.back().records.push_back(record);
  }
  complete = true;
  return turns;
}

}  // namespace qx
