// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a move given as two squares is legal in chess and, when it is
// not, why: the advice a player gets about a move the movement rules alone
// let through.
#pragma once

#include "chess/position.h"
#include "chess/types.h"

namespace qx::chess {

enum class Verdict {
  kLegal,
  kOwnKingInCheck,  // the move leaves or puts the own king in check
  kCastlingKingMoved,
  kCastlingRookMoved,  // that rook has moved or was taken
  kCastlingBlocked,    // a square between king and rook is not empty
  kCastlingOutOfCheck,
  kCastlingThroughCheck,  // the square the king passes is attacked
  kCastlingIntoCheck,     // the square the king lands on is attacked
  kEnPassantTooLate,      // the pawn beside did not just make its double step
  kTakesKing,             // the opponent's king is never taken
  kNotAChessMove,         // no piece of the side to move moves that way
};

struct Judgement {
  Verdict verdict = Verdict::kNotAChessMove;
  // The move as the rules read it (a pawn reaching the last rank becomes a
  // queen); meaningful unless kNotAChessMove.
  Move move;
};

// The move of the side to move from `from` to `to` (squares 0..63).
Judgement Judge(const Position& position, Square from, Square to);

}  // namespace qx::chess
