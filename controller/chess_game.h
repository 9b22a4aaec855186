// SPDX-License-Identifier: GPL-3.0-or-later
// The loaded game as the rules of chess see it: the position the user's
// move is judged in (the move list becomes turns in formats/turn_list.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chess/game_replay.h"
#include "chess/game_status.h"
#include "chess/move_judgement.h"
#include "chess/position.h"
#include "chess/types.h"
#include "controller/game_state.h"

namespace qx {

// The colour the user plays; nullopt for a PlayerSide other than 1 or 2.
std::optional<chess::Colour> PlayerColour(const GameState& game);

// The position the user's next move is played in, or nullopt when the rules
// of chess cannot say: an illegal turn anywhere in the move list, the other
// side to move, or tables that do not show the replayed position. Advice on
// a history that went wrong would be wrong advice, so there is none.
std::optional<chess::Position> PositionForAdvice(const GameState& game);

// What the rules of chess say about the user's move.
struct MoveRuling {
  chess::Verdict verdict = chess::Verdict::kLegal;
  // What a legal move gives the opponent; none for an illegal one.
  std::optional<chess::Status> gives;
};

// The user's move from -> to (display squares) in the position of `game`
// before the move; nullopt where PositionForAdvice has no position.
std::optional<MoveRuling> RuleOnUserMove(const GameState& game, int from,
                                         int to);

}  // namespace qx
