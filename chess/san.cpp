// SPDX-License-Identifier: GPL-3.0-or-later
#include "chess/san.h"

#include "chess/game_status.h"
#include "chess/move_generation.h"

namespace qx::chess {
namespace {

// Writes a move as SAN and finds the move a SAN names. Both directions share one builder, which
// needs the whole legal move list to see when like pieces can reach the same square. Writing adds
// the check or mate mark afterwards; reading strips such marks, then builds the text of each legal
// move until one matches.
constexpr std::string_view kLetters = " PRNBQK";

std::string SquareName(Square square) {
  return {static_cast<char>('a' + FileOf(square)),
          static_cast<char>('1' + RankOf(square))};
}

std::string SanWithoutStatus(const Position& position, Move move,
                             const MoveList& legal) {
  if (move.kind == MoveKind::kCastling) {
    // The king's move tells the side: e1 = 4 to g1 = 6 is short, to c1 = 2 long.
    return move.to > move.from ? "O-O" : "O-O-O";
  }
  const Piece piece = position.PieceOn(move.from);
  // In en passant the target square is empty, so only the kind shows the capture.
  const bool capture = move.kind == MoveKind::kEnPassant ||
                       position.PieceOn(move.to) != Piece::kNone;
  std::string san;
  if (piece == Piece::kPawn) {
    if (capture) san += static_cast<char>('a' + FileOf(move.from));
  } else {
    // The piece code is the index, so kLetters must keep the order of Piece.
    san += kLetters[static_cast<int>(piece)];
    bool ambiguous = false;
    bool same_file = false;
    bool same_rank = false;
    for (const Move& other : legal) {
      if (other.to != move.to || other.from == move.from ||
          position.PieceOn(other.from) != piece) {
        continue;
      }
      ambiguous = true;
      same_file |= FileOf(other.from) == FileOf(move.from);
      same_rank |= RankOf(other.from) == RankOf(move.from);
    }
    if (ambiguous) {
      // The file is enough unless a rival shares it, then the rank: rooks on a1 and a5 going to a3
      // give "R1a3". Both are written when each is shared.
      if (!same_file) {
        san += static_cast<char>('a' + FileOf(move.from));
      } else if (!same_rank) {
        san += static_cast<char>('1' + RankOf(move.from));
      } else {
        san += SquareName(move.from);
      }
    }
  }
  if (capture) san += 'x';
  san += SquareName(move.to);
  if (move.kind == MoveKind::kPromotion) {
    san += '=';
    san += kLetters[static_cast<int>(move.promotion)];
  }
  return san;
}

}  // namespace

std::string San(const Position& position, Move move) {
  std::string san = SanWithoutStatus(position, move, LegalMoves(position));
  switch (StatusAfter(position, move)) {
    case Status::kCheck:
      san += '+';
      break;
    case Status::kMate:
      san += '#';
      break;
    default:
      break;
  }
  return san;
}

std::optional<Move> MoveFromSan(const Position& position,
                                std::string_view san) {
  while (!san.empty() &&
         std::string_view("+#!?").find(san.back()) != std::string_view::npos) {
    san.remove_suffix(1);
  }
  const MoveList legal = LegalMoves(position);
  for (const Move& move : legal) {
    // The match is exact: "e8Q" without its "=" finds nothing.
    if (SanWithoutStatus(position, move, legal) == san) return move;
  }
  return std::nullopt;
}

}  // namespace qx::chess
