// SPDX-License-Identifier: GPL-3.0-or-later
// The movement rules of the user's pieces: whether a piece may go from one
// display square to another, as the move entry asks before carrying it out.
// The verdict is computed from the position alone; applying it is separate,
// so that a caller can look at a move, or try it on a copy of the game, and
// still keep the position it started from.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "controller/controller.h"

namespace qx {

// What the rules say about one move of the user's piece.
struct MoveVerdict {
  bool allowed = false;
  // The square of the opponent piece an allowed move takes: the destination,
  // or for an en-passant capture the pawn beside the moving one.
  std::optional<int> taken;
  // The rook's move of an allowed castling, in display squares.
  std::optional<Record> rook;
  bool operator==(const MoveVerdict&) const = default;
};

// The verdict on moving the user's piece on `from` to `to`. Geometry,
// blocking pieces and board edges only; check is never examined. Squares
// outside 1..64, no own piece on `from` and an own piece on `to` are refused.
MoveVerdict JudgeMove(const GameState& game, int from, int to);

// The model's part of a verdict: an allowed capture sets TurnCapture to
// (taken, 0); an allowed castling sets TurnExtraMove and moves the rook in
// OwnPieces. A refused verdict changes nothing; the piece on `from` is never
// moved here (the move entry does that).
void ApplyVerdict(GameState& game, const MoveVerdict& verdict);

// The QXBOARD commands that show the verdict's rook move: clear its old
// square, draw it on the new one. Empty for other moves.
std::vector<CompanionCommand> VerdictCommands(const MoveVerdict& verdict);

// MoveValid: 1 when the user's piece on `from` may move to `to`, else 0.
// Refills slot 65 of both tables with the queen, judges the move, applies
// the verdict to the model and runs its QXBOARD commands.
int CheckMove(Controller& run, int from, int to);

}  // namespace qx
