// SPDX-License-Identifier: GPL-3.0-or-later
#include "chess/move_generation.h"

#include "chess/bitboard.h"

namespace qx::chess {
namespace {

// Builds move lists for the side to move from sets of target squares. LegalMoves first finds the
// pieces giving check and those pinned, then narrows each piece's targets to squares that keep its
// king out of check, so no move has to be played and taken back. PieceMoves runs the same pawn and
// piece helpers with only the own pieces masked out, and so also yields moves that expose or take
// a king.
constexpr Bitboard kRank1 = 0xFFULL;
constexpr Bitboard kRank8 = 0xFFULL << 56;

// A pawn that reaches either end rank gets four promotion moves in place of the given kind. One
// mask serves both colours, since a pawn never steps back to its own first rank.
void AddPawnMove(MoveList& moves, Square from, Square to, MoveKind kind) {
  if (Bit(to) & (kRank1 | kRank8)) {
    for (Piece piece :
         {Piece::kQueen, Piece::kRook, Piece::kBishop, Piece::kKnight}) {
      moves.Add({static_cast<uint8_t>(from), static_cast<uint8_t>(to),
                 MoveKind::kPromotion, piece});
    }
  } else {
    moves.Add({static_cast<uint8_t>(from), static_cast<uint8_t>(to), kind,
               Piece::kNone});
  }
}

void AddMoves(MoveList& moves, Square from, Bitboard targets) {
  while (targets) {
    moves.Add({static_cast<uint8_t>(from),
               static_cast<uint8_t>(PopLowest(targets)), MoveKind::kNormal,
               Piece::kNone});
  }
}

// Squares of own pieces are still in the result, so callers mask them out. Pawns give an empty set
// and go through AddPawnMoves.
Bitboard PieceTargets(Piece piece, Square from, Bitboard occupied) {
  switch (piece) {
    case Piece::kKnight:
      return KnightAttacks(from);
    case Piece::kBishop:
      return BishopAttacks(from, occupied);
    case Piece::kRook:
      return RookAttacks(from, occupied);
    case Piece::kQueen:
      return BishopAttacks(from, occupied) | RookAttacks(from, occupied);
    case Piece::kKing:
      return KingAttacks(from);
    default:
      return 0;
  }
}

// Pawn moves from one square; `allowed` limits the targets (check or pin)
// but for en passant, which with `test_en_passant` is tested on the king
// directly and without it is added as the pieces move.
void AddPawnMoves(MoveList& moves, const Position& position, Square from,
                  Bitboard allowed, bool test_en_passant) {
  const Colour us = position.SideToMove();
  const Bitboard occupied = position.Occupied();
  const int forward = us == Colour::kWhite ? 8 : -8;
  const Square one = from + forward;
  if (!(Bit(one) & occupied)) {
    // A single step outside the allowed squares must not end the test: with the king on h4 and a
    // rook checking from a4, e2-e3 does not help but e2-e4 blocks.
    if (Bit(one) & allowed) AddPawnMove(moves, from, one, MoveKind::kNormal);
    const int start_rank = us == Colour::kWhite ? 1 : 6;
    const Square two = one + forward;
    if (RankOf(from) == start_rank && !(Bit(two) & occupied) &&
        (Bit(two) & allowed)) {
      AddPawnMove(moves, from, two, MoveKind::kDoubleStep);
    }
  }
  Bitboard captures = PawnAttacks(us, from) & position.Pieces(Opponent(us)) &
                      ~position.Pieces(Piece::kKing) & allowed;
  while (captures) {
    AddPawnMove(moves, from, PopLowest(captures), MoveKind::kNormal);
  }
  const Square ep = position.EnPassantSquare();
  if (ep != kNoSquare && (PawnAttacks(us, from) & Bit(ep))) {
    if (!test_en_passant) {
      AddPawnMove(moves, from, ep, MoveKind::kEnPassant);
      return;
    }
    // Two pawns leave one rank at once, and the pawn taken may be the one
    // giving check: test the king directly.
    const Square taken = ep - forward;
    // With the king on a5, pawns on e5 and d5 and a rook on h5, taking on d6 empties both e5 and
    // d5 and opens the rank. The pin test misses this because it counts two pieces between.
    const Bitboard after = (occupied ^ Bit(from) ^ Bit(taken)) | Bit(ep);
    const Square king = position.KingSquare(us);
    // The position still holds the taken pawn, so AttackersOf would report it if it was the one
    // giving check.
    const Bitboard attackers =
        position.AttackersOf(king, Opponent(us), after) & ~Bit(taken);
    if (!attackers) AddPawnMove(moves, from, ep, MoveKind::kEnPassant);
  }
}

// Does not test the king's own square: LegalMoves calls this only when there is no check.
void AddCastling(MoveList& moves, const Position& position) {
  const Colour us = position.SideToMove();
  const Colour them = Opponent(us);
  const int rank = us == Colour::kWhite ? 0 : 7;
  const Square king = MakeSquare(4, rank);
  const uint8_t rights = position.CastlingRights();
  const uint8_t short_right = us == Colour::kWhite ? kWhiteShort : kBlackShort;
  const uint8_t long_right = us == Colour::kWhite ? kWhiteLong : kBlackLong;
  const Bitboard occupied = position.Occupied();
  const Bitboard rooks = position.Pieces(us, Piece::kRook);
  if ((rights & short_right) && (rooks & Bit(king + 3)) &&
      !(occupied & (Bit(king + 1) | Bit(king + 2))) &&
      !position.IsAttacked(king + 1, them) &&
      !position.IsAttacked(king + 2, them)) {
    moves.Add({static_cast<uint8_t>(king), static_cast<uint8_t>(king + 2),
               MoveKind::kCastling, Piece::kNone});
  }
  // The square next to the long-side rook must be empty but may be attacked, as the king does not
  // cross it.
  if ((rights & long_right) && (rooks & Bit(king - 4)) &&
      !(occupied & (Bit(king - 1) | Bit(king - 2) | Bit(king - 3))) &&
      !position.IsAttacked(king - 1, them) &&
      !position.IsAttacked(king - 2, them)) {
    moves.Add({static_cast<uint8_t>(king), static_cast<uint8_t>(king - 2),
               MoveKind::kCastling, Piece::kNone});
  }
}

}  // namespace

MoveList LegalMoves(const Position& position) {
  MoveList moves;
  const Colour us = position.SideToMove();
  const Colour them = Opponent(us);
  const Bitboard own = position.Pieces(us);
  const Bitboard occupied = position.Occupied();
  const Square king = position.KingSquare(us);
  const Bitboard enemy_king = position.Pieces(them, Piece::kKing);

  // King steps: tested with the king lifted off, so it cannot hide behind
  // itself on a checking line.
  Bitboard steps = KingAttacks(king) & ~own & ~enemy_king;
  const Bitboard without_king = occupied ^ Bit(king);
  while (steps) {
    const Square to = PopLowest(steps);
    if (!position.AttackersOf(to, them, without_king)) {
      moves.Add({static_cast<uint8_t>(king), static_cast<uint8_t>(to),
                 MoveKind::kNormal, Piece::kNone});
    }
  }

  const Bitboard checkers = position.AttackersOf(king, them, occupied);
  // Two checkers cannot both be taken or blocked by one move, so only the king steps found above
  // remain.
  if (Count(checkers) > 1) return moves;
  Bitboard allowed = ~own & ~enemy_king;
  if (checkers) {
    // With one checker a piece must take it or step between. Between is empty for a knight or an
    // adjacent piece, which leaves only the capture.
    allowed &= checkers | Between(king, Lowest(checkers));
  }

  // Pinned pieces may only move along the line to their king.
  Bitboard pinned = 0;
  const Bitboard diagonal =
      position.Pieces(Piece::kBishop) | position.Pieces(Piece::kQueen);
  const Bitboard straight =
      position.Pieces(Piece::kRook) | position.Pieces(Piece::kQueen);
  // Looking out from the king over an empty board finds the enemy sliders on a line with it,
  // however many pieces stand between.
  Bitboard snipers =
      position.Pieces(them) &
      ((BishopAttacks(king, 0) & diagonal) | (RookAttacks(king, 0) & straight));
  while (snipers) {
    const Bitboard between = Between(king, PopLowest(snipers)) & occupied;
    if (Count(between) == 1 && (between & own)) pinned |= between;
  }

  Bitboard pieces = own & ~Bit(king);
  while (pieces) {
    const Square from = PopLowest(pieces);
    Bitboard limit = allowed;
    // The line includes the pinning piece, so a rook on e2 may still take the rook on e8 that pins
    // it to e1. In check this limit and the one above apply together.
    if (pinned & Bit(from)) limit &= LineThrough(king, from);
    const Piece piece = position.PieceOn(from);
    if (piece == Piece::kPawn) {
      AddPawnMoves(moves, position, from, limit, true);
    } else {
      AddMoves(moves, from, PieceTargets(piece, from, occupied) & limit);
    }
  }
  if (!checkers) AddCastling(moves, position);
  return moves;
}

MoveList PieceMoves(const Position& position) {
  MoveList moves;
  const Colour us = position.SideToMove();
  const Bitboard own = position.Pieces(us);
  const Bitboard occupied = position.Occupied();
  Bitboard pieces = own;
  while (pieces) {
    const Square from = PopLowest(pieces);
    const Piece piece = position.PieceOn(from);
    if (piece == Piece::kPawn) {
      // Kings are targets here as any piece.
      Bitboard captures =
          PawnAttacks(us, from) & position.Pieces(Opponent(us), Piece::kKing);
      while (captures) {
        AddPawnMove(moves, from, PopLowest(captures), MoveKind::kNormal);
      }
      AddPawnMoves(moves, position, from, ~own, false);
    } else {
      AddMoves(moves, from, PieceTargets(piece, from, occupied) & ~own);
    }
  }
  return moves;
}

}  // namespace qx::chess
