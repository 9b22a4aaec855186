// SPDX-License-Identifier: GPL-3.0-or-later
// The move list of a game block as the turns the chess rules library
// replays.
#pragma once

#include <string>
#include <vector>

#include "chess/game_replay.h"
#include "common/line_list.h"

namespace qx {

// MoveLines as ReadMoveList keeps them: "#" lines and record line pairs,
// the from-line prefixed "*" (White) or "**" (Black). Record numbers are
// read as the reader reads them; one outside 0..65 becomes -1.
std::vector<chess::RecordTurn> RecordTurns(const LineList& move_lines);

// The same, the first `limit` turns only; `complete` tells whether they are
// all the turns there are.
std::vector<chess::RecordTurn> RecordTurns(const LineList& move_lines,
                                           size_t limit, bool& complete);

// The turn number a "#" line names (its digits), 0 when it has none.
int TurnNumberOf(std::string_view turn_line);

}  // namespace qx
