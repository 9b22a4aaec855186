// SPDX-License-Identifier: GPL-3.0-or-later
// A chess position: where the pieces stand, whose move it is, the castling
// rights, the en passant square and the move counters; FEN in and out.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "chess/bitboard.h"
#include "chess/types.h"

namespace qx::chess {

// Castling rights, one bit each.
enum CastlingRight : uint8_t {
  kWhiteShort = 1,
  kWhiteLong = 2,
  kBlackShort = 4,
  kBlackLong = 8,
};

class Position {
 public:
  // The empty board, White to move, no rights.
  Position() = default;
  static Position Start();
  // Six FEN fields; the two counters may be missing. nullopt for a text that
  // is no FEN or a position without exactly one king of each colour.
  static std::optional<Position> FromFen(std::string_view fen);
  std::string Fen() const;

  Piece PieceOn(Square square) const { return pieces_[square]; }
  // Meaningful only where a piece stands.
  Colour ColourOn(Square square) const {
    return (colours_[static_cast<int>(Colour::kBlack)] & Bit(square))
               ? Colour::kBlack
               : Colour::kWhite;
  }
  Bitboard Occupied() const { return colours_[0] | colours_[1]; }
  Bitboard Pieces(Colour colour) const {
    return colours_[static_cast<int>(colour)];
  }
  Bitboard Pieces(Colour colour, Piece piece) const {
    return colours_[static_cast<int>(colour)] &
           by_piece_[static_cast<int>(piece)];
  }
  Bitboard Pieces(Piece piece) const {
    return by_piece_[static_cast<int>(piece)];
  }
  Square KingSquare(Colour colour) const {
    return Lowest(Pieces(colour, Piece::kKing));
  }

  Colour SideToMove() const { return side_to_move_; }
  uint8_t CastlingRights() const { return castling_; }
  // Whether the king of `colour` has left its square since the game began
  // (from a FEN: whether that colour has no castling right left).
  bool KingHasMoved(Colour colour) const {
    return king_moved_[static_cast<int>(colour)];
  }
  // The square a pawn passed over by a double step on the move just made.
  Square EnPassantSquare() const { return en_passant_; }
  int HalfmoveClock() const { return halfmove_clock_; }
  int FullmoveNumber() const { return fullmove_number_; }

  // Squares attacked by pieces of `colour`, with `occupied` as the board's
  // occupancy (lets a king test squares with itself taken away).
  Bitboard AttackersOf(Square square, Colour colour, Bitboard occupied) const;
  bool IsAttacked(Square square, Colour by) const {
    return AttackersOf(square, by, Occupied()) != 0;
  }
  bool InCheck() const {
    return IsAttacked(KingSquare(side_to_move_), Opponent(side_to_move_));
  }

  // Plays a move of the side to move. The move must come from the
  // generator (or at least be well-formed for this position).
  void Play(Move move);

  void Put(Square square, Piece piece, Colour colour);
  void Remove(Square square);

  bool operator==(const Position&) const = default;

 private:
  std::array<Bitboard, 2> colours_{};
  std::array<Bitboard, 7> by_piece_{};
  std::array<Piece, 64> pieces_{};
  Colour side_to_move_ = Colour::kWhite;
  uint8_t castling_ = 0;
  std::array<bool, 2> king_moved_{};
  Square en_passant_ = kNoSquare;
  int halfmove_clock_ = 0;
  int fullmove_number_ = 1;
};

}  // namespace qx::chess
