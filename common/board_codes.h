// SPDX-License-Identifier: GPL-3.0-or-later
// The codes QUORAX and QXBOARD share: piece codes (the tables, the
// board-state file, QXBOARD's commands), QXBOARD's colour codes and the
// back rank of the starting position.
#pragma once

#include <array>

namespace qx {

enum PieceCode : int {
  kEmpty = 0,
  kPawn = 1,
  kRook = 2,
  kKnight = 3,
  kBishop = 4,
  kQueen = 5,
  kKing = 6,
};

// The colour codes of QXBOARD's single-piece command and of its lists.
inline constexpr int kOpponentColourCode = 1;
inline constexpr int kOwnColourCode = 2;
inline constexpr int kSquareColourCode = 3;  // erases: the square's colour

// Left to right as White sees it, on the first and the eighth row; for Black
// king and queen change places.
inline constexpr std::array<int, 8> kBackRank = {
    kRook, kKnight, kBishop, kQueen, kKing, kBishop, kKnight, kRook};

}  // namespace qx
