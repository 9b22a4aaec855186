// SPDX-License-Identifier: GPL-3.0-or-later
// The legal moves of a position: check, pins, castling through check, en
// passant and promotion, as the rules of chess have them.
#pragma once

#include <array>
#include <cstddef>

#include "chess/position.h"
#include "chess/types.h"

namespace qx::chess {

// No position has more than 218 legal moves.
class MoveList {
 public:
  void Add(Move move) { moves_[size_++] = move; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const Move* begin() const { return moves_.data(); }
  const Move* end() const { return moves_.data() + size_; }
  const Move& operator[](size_t i) const { return moves_[i]; }

 private:
  std::array<Move, 256> moves_;
  size_t size_ = 0;
};

// Every legal move of the side to move. A promotion gives four moves (queen,
// rook, bishop, knight). The opponent's king is never a target.
MoveList LegalMoves(const Position& position);

// The four moves from every square where the rules allow them, the
// castling rook and en passant pawn included: the moves of the side to move
// that obey how the pieces move and whether a square is free, in check or
// not (no castling here: it has rules of its own). The opponent's king may
// be a target. Used to tell a mere illegal move from one that is not a
// chess move at all.
MoveList PieceMoves(const Position& position);

}  // namespace qx::chess
