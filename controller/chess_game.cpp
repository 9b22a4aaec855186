// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/chess_game.h"

#include <string_view>

#include "chess/square_numbering.h"
#include "formats/turn_list.h"

namespace qx {

namespace {

// The rules library numbers its pieces as the tables do, so that a piece
// compares with a table entry by its number.
static_assert(static_cast<int>(chess::Piece::kNone) == kEmpty &&
              static_cast<int>(chess::Piece::kPawn) == kPawn &&
              static_cast<int>(chess::Piece::kRook) == kRook &&
              static_cast<int>(chess::Piece::kKnight) == kKnight &&
              static_cast<int>(chess::Piece::kBishop) == kBishop &&
              static_cast<int>(chess::Piece::kQueen) == kQueen &&
              static_cast<int>(chess::Piece::kKing) == kKing);

// Whether the tables hold exactly the pieces of the position, seen by the
// user playing `player`.
bool TablesShow(const GameState& game, const chess::Position& position,
                chess::Colour player) {
  // Only the 64 squares count; the capture bin (0) and the promotion reserve (65) may hold
  // anything.
  for (int display = 1; display <= 64; ++display) {
    const chess::Square square = chess::SquareOfDisplay(display, player);
    const chess::Piece piece = position.PieceOn(square);
    const int code = static_cast<int>(piece);
    // The colour is asked only of an occupied square. On an empty one both flags are false, so
    // both tables must hold kEmpty there.
    const bool own =
        piece != chess::Piece::kNone && position.ColourOn(square) == player;
    const bool opponent = piece != chess::Piece::kNone && !own;
    // At most one table may hold a piece on a square: where the user's rook stands, OwnPieces must
    // have its code and OpponentPieces kEmpty.
    if (game.OwnPieces[display] != (own ? code : kEmpty)) return false;
    if (game.OpponentPieces[display] != (opponent ? code : kEmpty))
      return false;
  }
  return true;
}

}  // namespace

std::optional<chess::Colour> PlayerColour(const GameState& game) {
  return ColourOf(SideOf(game.PlayerSide));
}

std::optional<chess::Position> PositionForAdvice(const GameState& game) {
  const std::optional<chess::Colour> player = PlayerColour(game);
  if (!player) return std::nullopt;
  // The position comes from the move list alone, and the tables are only checked against it
  // afterwards. A change made to the tables without a turn in MoveLines therefore ends in nullopt.
  const chess::GameReplay replay =
      chess::ReplayGame(RecordTurns(game.MoveLines));
  if (replay.illegal) return std::nullopt;
  if (replay.final.SideToMove() != *player) return std::nullopt;
  if (!TablesShow(game, replay.final, *player)) return std::nullopt;
  return replay.final;
}

std::optional<MoveRuling> RuleOnUserMove(const GameState& game, int from,
                                         int to) {
  const std::optional<chess::Position> position = PositionForAdvice(game);
  if (!position) return std::nullopt;
  // Dereferenced without a check because PositionForAdvice has already returned nullopt when the
  // side has no colour.
  const chess::Colour player = *PlayerColour(game);
  const chess::Judgement judgement =
      chess::Judge(*position, chess::SquareOfDisplay(from, player),
                   chess::SquareOfDisplay(to, player));
  if (judgement.verdict != chess::Verdict::kLegal) {
    // The status stays unset because there is no position after a move that may not be played;
    // callers must look at the verdict before reading it.
    return MoveRuling{judgement.verdict, std::nullopt};
  }
  return MoveRuling{chess::Verdict::kLegal,
                    chess::StatusAfter(*position, judgement.move)};
}

}  // namespace qx
