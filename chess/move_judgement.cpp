// SPDX-License-Identifier: GPL-3.0-or-later
#include "chess/move_judgement.h"

#include "chess/move_generation.h"

namespace qx::chess {
namespace {

// Explains a move given as two squares. Judge looks for it among the legal moves first, then
// matches it against the forms of castling and of late en passant, and last against PieceMoves,
// where a match means that only a king stands in the way. The order matters, since each step
// relies on the earlier ones having found nothing.
Move Make(Square from, Square to, MoveKind kind) {
  return {static_cast<uint8_t>(from), static_cast<uint8_t>(to), kind,
          Piece::kNone};
}

// The king on its home square stepping two files along the home rank.
bool IsCastlingAttempt(const Position& position, Square from, Square to) {
  const Colour us = position.SideToMove();
  const Square home = MakeSquare(4, us == Colour::kWhite ? 0 : 7);
  return position.PieceOn(from) == Piece::kKing && from == home &&
         (to == home + 2 || to == home - 2);
}

Verdict CastlingVerdict(const Position& position, Square king, Square to) {
  const Colour us = position.SideToMove();
  const Colour them = Opponent(us);
  const bool short_side = to > king;
  const Square rook = short_side ? king + 3 : king - 4;
  const uint8_t right = us == Colour::kWhite
                            ? (short_side ? kWhiteShort : kWhiteLong)
                            : (short_side ? kBlackShort : kBlackLong);
  // Asked first, because a king move also clears both castling rights and would otherwise be
  // reported as the rook's fault.
  if (position.KingHasMoved(us)) return Verdict::kCastlingKingMoved;
  if (!(position.CastlingRights() & right) ||
      !(position.Pieces(us, Piece::kRook) & Bit(rook))) {
    return Verdict::kCastlingRookMoved;
  }
  // On the long side this covers the square beside the rook too, which the king does not cross.
  if (Between(king, rook) & position.Occupied()) {
    return Verdict::kCastlingBlocked;
  }
  if (position.InCheck()) return Verdict::kCastlingOutOfCheck;
  const Square passed = short_side ? king + 1 : king - 1;
  if (position.IsAttacked(passed, them)) return Verdict::kCastlingThroughCheck;
  if (position.IsAttacked(to, them)) return Verdict::kCastlingIntoCheck;
  return Verdict::kNotAChessMove;
}

// A pawn taking diagonally onto an empty square beside an opponent's pawn
// on its fifth rank: the form of en passant, right or not.
bool IsEnPassantForm(const Position& position, Square from, Square to) {
  const Colour us = position.SideToMove();
  const bool white = us == Colour::kWhite;
  const Square beside = white ? to - 8 : to + 8;
  return position.PieceOn(from) == Piece::kPawn &&
         RankOf(from) == (white ? 4 : 3) && (PawnAttacks(us, from) & Bit(to)) &&
         position.PieceOn(to) == Piece::kNone &&
         (position.Pieces(Opponent(us), Piece::kPawn) & Bit(beside));
}

}  // namespace

Judgement Judge(const Position& position, Square from, Square to) {
  const Colour us = position.SideToMove();
  if (from < 0 || from > 63 || to < 0 || to > 63 ||
      !(position.Pieces(us) & Bit(from))) {
    return {};
  }
  const MoveList legal = LegalMoves(position);
  for (const Move& move : legal) {
    // A promotion is in the list four times; only the queen is accepted, as two squares cannot
    // name a piece.
    if (move.from == from && move.to == to &&
        (move.kind != MoveKind::kPromotion ||
         move.promotion == Piece::kQueen)) {
      return {Verdict::kLegal, move};
    }
  }
  if (IsCastlingAttempt(position, from, to)) {
    const Verdict verdict = CastlingVerdict(position, from, to);
    if (verdict != Verdict::kNotAChessMove) {
      return {verdict, Make(from, to, MoveKind::kCastling)};
    }
  }
  // When the en passant square does match, the capture is on time and was refused only for
  // exposing the king; PieceMoves finds it below and gives that reason.
  if (IsEnPassantForm(position, from, to) && position.EnPassantSquare() != to) {
    return {Verdict::kEnPassantTooLate, Make(from, to, MoveKind::kEnPassant)};
  }
  for (const Move& move : PieceMoves(position)) {
    if (move.from != from || move.to != to) continue;
    if (move.kind == MoveKind::kPromotion && move.promotion != Piece::kQueen) {
      continue;
    }
    const bool takes_king =
        position.Pieces(Opponent(us), Piece::kKing) & Bit(to);
    // The piece can move this way, yet LegalMoves left it out, which it does only for a move onto
    // a king or one that leaves the own king in check.
    return {takes_king ? Verdict::kTakesKing : Verdict::kOwnKingInCheck, move};
  }
  return {};
}

}  // namespace qx::chess
