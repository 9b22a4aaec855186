// SPDX-License-Identifier: GPL-3.0-or-later
#include "chess/perft.h"

#include "chess/move_generation.h"

namespace qx::chess {

// Walks the tree of legal moves depth first, playing each move on a copy; at depth 1 the list's
// size saves the last ply.
uint64_t Perft(const Position& position, int depth) {
  if (depth <= 0) return 1;
  const MoveList moves = LegalMoves(position);
  if (depth == 1) return moves.size();
  uint64_t nodes = 0;
  for (const Move& move : moves) {
    Position next = position;
    next.Play(move);
    nodes += Perft(next, depth - 1);
  }
  return nodes;
}

}  // namespace qx::chess
