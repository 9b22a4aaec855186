// SPDX-License-Identifier: GPL-3.0-or-later
// How the move list of a game mail ends by the rules of chess, and how the
// post office says it.
#pragma once

#include <string>
#include <vector>

#include "chess/game_replay.h"

namespace qx::post {

// The outcome of a move list as GameSummary keeps it (one text per turn),
// replayed as QUORAX reads it.
chess::Outcome OutcomeOfTurns(const std::vector<std::string>& turns);

// "Matt, 1-0", "Matt, 0-1" or "Patt, ½-½" in code page 437; empty for a
// game that is still open.
std::string OutcomeText(chess::Outcome outcome);

}  // namespace qx::post
