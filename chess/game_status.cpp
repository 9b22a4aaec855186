// SPDX-License-Identifier: GPL-3.0-or-later
#include "chess/game_status.h"

#include "chess/move_generation.h"

namespace qx::chess {

// Combines a check test with an empty legal move list: both together give mate, the empty list
// alone stalemate; StatusAfter plays on a copy first.
Status StatusOf(const Position& position) {
  const bool check = position.InCheck();
  if (LegalMoves(position).empty()) {
    return check ? Status::kMate : Status::kStalemate;
  }
  return check ? Status::kCheck : Status::kNone;
}

Status StatusAfter(const Position& position, Move move) {
  Position next = position;
  next.Play(move);
  return StatusOf(next);
}

}  // namespace qx::chess
