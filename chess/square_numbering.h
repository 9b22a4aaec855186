// SPDX-License-Identifier: GPL-3.0-or-later
// The game mail's square numbers and the library's squares. A record square
// (the game block) is 1..64 as White sees the board: 1 = a8, 8 = h8,
// 57 = a1, 64 = h1, that is (8 - rank) * 8 + file with file a = 1. A
// display square (the controller's tables) is the record square for a user
// playing White and 65 - record square for a user playing Black.
#pragma once

#include "chess/types.h"

namespace qx::chess {

// kNoSquare for a number outside 1..64 (the capture bin 0, the reserve 65).
inline constexpr Square SquareOfRecord(int record_square) {
  if (record_square < 1 || record_square > 64) return kNoSquare;
  const int index = record_square - 1;
  return MakeSquare(index % 8, 7 - index / 8);
}

inline constexpr int RecordOfSquare(Square square) {
  return (7 - RankOf(square)) * 8 + FileOf(square) + 1;
}

// `player` is the colour the user plays (the controller's PlayerSide).
inline constexpr Square SquareOfDisplay(int display_square, Colour player) {
  if (display_square < 1 || display_square > 64) return kNoSquare;
  return SquareOfRecord(player == Colour::kWhite ? display_square
                                                 : 65 - display_square);
}

inline constexpr int DisplayOfSquare(Square square, Colour player) {
  const int record = RecordOfSquare(square);
  return player == Colour::kWhite ? record : 65 - record;
}

}  // namespace qx::chess
