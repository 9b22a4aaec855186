// SPDX-License-Identifier: GPL-3.0-or-later
// The turns of a block's move list as ReadMoveLines keeps it: "#" lines,
// each followed by its record line pairs, the from-line prefixed "*"
// (White) or "**" (Black).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "chess/game_replay.h"
#include "common/line_list.h"

namespace qx {

// The turns the chess rules library replays. Record numbers are read as the
// reader reads them; one outside 0..65 becomes -1.
std::vector<chess::RecordTurn> RecordTurns(const LineList& move_lines);

// The same, the first `limit` turns only; `complete` tells whether they are
// all the turns there are.
std::vector<chess::RecordTurn> RecordTurns(const LineList& move_lines,
                                           size_t limit, bool& complete);

// The turn number a "#" line names (its digits), 0 when it has none.
int TurnNumberOf(std::string_view turn_line);

// The turn number a reply adds: the "#" lines + 1.
int NextTurnNumber(const LineList& move_lines);

// The number the last "#" line names; 0 without one.
int LastTurnNumber(const LineList& move_lines);

}  // namespace qx
