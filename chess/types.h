// SPDX-License-Identifier: GPL-3.0-or-later
// The vocabulary of the chess rules library: colours, pieces, squares and
// moves. Squares are 0..63 with a1 = 0, b1 = 1, ..., h8 = 63; the record and
// display numberings of the game mail convert through square_numbering.h.
#pragma once

#include <cstdint>

namespace qx::chess {

enum class Colour : uint8_t { kWhite = 0, kBlack = 1 };

inline constexpr Colour Opponent(Colour colour) {
  return colour == Colour::kWhite ? Colour::kBlack : Colour::kWhite;
}

// The same codes as the controller's piece tables.
enum class Piece : uint8_t {
  kNone = 0,
  kPawn = 1,
  kRook = 2,
  kKnight = 3,
  kBishop = 4,
  kQueen = 5,
  kKing = 6,
};

using Square = int;  // 0..63, a1 = 0
inline constexpr Square kNoSquare = -1;

inline constexpr int FileOf(Square square) { return square & 7; }
inline constexpr int RankOf(Square square) { return square >> 3; }
inline constexpr Square MakeSquare(int file, int rank) {
  return rank * 8 + file;
}

enum class MoveKind : uint8_t {
  kNormal,
  kDoubleStep,
  kEnPassant,
  kCastling,  // encoded as the king's move; the rook follows
  kPromotion,
};

struct Move {
  uint8_t from = 0;
  uint8_t to = 0;
  MoveKind kind = MoveKind::kNormal;
  Piece promotion = Piece::kNone;  // only for kPromotion
  bool operator==(const Move&) const = default;
};

}  // namespace qx::chess
