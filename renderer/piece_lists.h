// SPDX-License-Identifier: GPL-3.0-or-later
// The renderer's two piece lists and the commands that draw or erase all
// pieces listed in them.
#pragma once

#include <array>

#include "common/settings.h"

namespace qx {

// Piece codes by display square: entries 1..64 are used, entry 0 is unused.
using PieceList = std::array<int, 65>;

struct PieceLists {
  PieceList own{};       // the side shown at the bottom
  PieceList opponent{};  // the side shown at the top
};

// The starting position as the player of White sees it: the opponent's
// pieces on squares 1..16, the own ones on 49..64, queens on 4 and 60.
PieceLists StartingPosition();

// Draws every listed piece: first the opponent's, squares 1..64, in colour
// code 1, then the own ones, squares 1..64, in colour code 2.
void DrawAllPieces(const PieceLists& lists, const Settings& settings);

// Erases every listed piece in one pass: on each square 1..64 the
// opponent's entry, then the own entry, in colour code 3.
void EraseAllPieces(const PieceLists& lists, const Settings& settings);

// A number read from a command or file, rounded to a whole value (halves to
// the even one); magnitudes beyond any square or piece code are clamped so
// that they stay out of range without overflowing.
int RoundedValue(double value);

// A piece code read from a command or file: its whole value, or 0 (which
// draws nothing) when it is not a whole number, since only the codes 1 to 6
// name a piece.
int PieceCodeValue(double value);

}  // namespace qx
