// SPDX-License-Identifier: GPL-3.0-or-later
// DrawPiece: draws or erases one piece image on one display square.
#pragma once

#include "common/board_codes.h"
#include "common/settings.h"

namespace qx {

// The drawing colour of a colour code on a square 1..64: 1 the opponent's
// piece colour, 2 the own piece colour, 3 the square's colour, else 0.
int DrawingColour(int colour_code, int square, const Settings& settings);

// Draws piece code 1..6 on display square 1..64 in the colour chosen by the
// colour code: the image's points, then its fills (and the pawn's circle).
// Piece code 0 or a square outside 1..64 draws nothing and never fails; any
// other piece code only selects the colour. A drawing colour outside 0..15
// throws RunError 5, before anything of this piece is drawn.
void DrawPiece(int piece_code, int square, int colour_code,
               const Settings& settings);

}  // namespace qx
