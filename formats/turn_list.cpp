// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/turn_list.h"

#include "common/number_text.h"
#include "formats/game_block.h"

namespace qx {

namespace {

// Groups a flat move list into turns and reads their numbers. A "#" line opens a turn, and the
// other lines are taken in pairs, each pair one record. NextTurnNumber counts the "#" lines while
// LastTurnNumber reads the digits of the last one, so the two need not agree.
bool IsTurnLine(std::string_view line) {
  return !line.empty() && line[0] == '#';
}

}  // namespace

int TurnNumberOf(std::string_view turn_line) {
  // The line must not be empty, or substr throws. The range is checked before the cast because
  // converting a double too large for int is undefined.
  const double value = ValueOf(turn_line.substr(1));
  return value >= 0 && value < 1e9 ? static_cast<int>(value) : 0;
}

int NextTurnNumber(const LineList& move_lines) {
  int turns = 0;
  for (const std::string_view line : move_lines) {
    if (IsTurnLine(line)) ++turns;
  }
  return turns + 1;
}

int LastTurnNumber(const LineList& move_lines) {
  for (size_t i = move_lines.size(); i-- > 0;) {
    if (IsTurnLine(move_lines[i])) return TurnNumberOf(move_lines[i]);
  }
  return 0;
}

std::vector<chess::RecordTurn> RecordTurns(const LineList& move_lines) {
  bool complete = false;
  // Each turn with a "#" takes a line, so this limit is never reached.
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
    if (IsTurnLine(line)) {
      // Tested only when a further turn begins, so the last permitted turn still gets its records.
      if (turns.size() == limit) return turns;
      turns.push_back({TurnNumberOf(line), {}});
      continue;
    }
    // A from-line without a partner at the end is dropped.
    if (i + 1 == move_lines.size()) break;
    // Records before the first "#" line still move pieces on the board.
    if (turns.empty()) {
      if (limit == 0) return turns;
      turns.push_back({0, {}});
    }
    const FileRecord record = ParseRecord(line, move_lines[++i]);
    turns.back().records.push_back(
        {*ColourOf(record.colour), record.from, record.to});
  }
  complete = true;
  return turns;
}

}  // namespace qx
