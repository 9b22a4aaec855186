// The movement rules of the user's pieces: whether a piece may go from one
// display square to another, as the move entry asks before carrying it out.
#pragma once

#include "controller/controller.h"

namespace qx {

// MoveValid: 1 when the user's piece on `from` may move to `to`, else 0.
// Geometry, blocking pieces and board edges only; check is never examined.
// An allowed capture sets TurnCapture to (taken square, 0). An allowed
// castling also moves the rook in OwnPieces, redraws it through QXBOARD and
// sets TurnExtraMove; nothing else changes the tables or the screen, and the
// piece on `from` is never moved. Squares outside 1..64 give 0.
int CheckMove(Controller& run, int from, int to);

}  // namespace qx
