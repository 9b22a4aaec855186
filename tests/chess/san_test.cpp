// SPDX-License-Identifier: GPL-3.0-or-later
// SAN of every special move, and SAN read back to the same move.
#include <gtest/gtest.h>

#include <string>

#include "chess/move_generation.h"
#include "chess/position.h"
#include "chess/san.h"

namespace qx::chess {
namespace {

// Writes moves as SAN and reads the text back, expecting the very same move both ways. One test
// uses a table of special moves with their exact text, for which Find picks the move out of the
// legal ones. The other takes whole positions and sends each legal move through both directions,
// which needs no expected text.
Square At(const char* name) { return MakeSquare(name[0] - 'a', name[1] - '1'); }

// The legal move from/to; a promotion to `promotion`.
Move Find(const Position& position, const char* from, const char* to,
          Piece promotion = Piece::kQueen) {
  for (const Move& move : LegalMoves(position)) {
    // A pawn reaching the last rank gives several moves with the same two squares, told apart only
    // by the piece. For other moves the wanted piece is ignored, so the default queen does no
    // harm.
    if (move.from == At(from) && move.to == At(to) &&
        (move.kind != MoveKind::kPromotion || move.promotion == promotion)) {
      return move;
    }
  }
  // Marks the test as failed without stopping it; the empty move returned next then fails the
  // comparisons as well.
  ADD_FAILURE() << from << to << " is not legal";
  return {};
}

struct SanCase {
  const char* what;
  const char* fen;
  const char* from;
  const char* to;
  Piece promotion;
  // Serves twice, as the text expected from San and as the input for MoveFromSan.
  const char* san;
};

// The disambiguation cases follow from which pieces reach the target. Rooks on a1 and f1 both
// reach d1, so the file is enough: Rad1. Rooks on a1 and a5 share the file, so the rank is given:
// R1a3. With queens on a3, c3 and a1 all reaching b2, the file fits two and the rank fits two, so
// both are needed: Qa3b2.
const SanCase kCases[] = {
    {"pawn step", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
     "e2", "e4", Piece::kNone, "e4"},
    {"knight", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "g1",
     "f3", Piece::kNone, "Nf3"},
    {"short castling", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1", "g1",
     Piece::kNone, "O-O"},
    {"long castling", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8", "c8",
     Piece::kNone, "O-O-O"},
    {"en passant", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2", "e5", "d6",
     Piece::kNone, "exd6"},
    {"promotion with check", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7", "a8",
     Piece::kQueen, "a8=Q+"},
    {"promotion by capture", "1n6/P6k/8/8/8/8/8/4K3 w - - 0 1", "a7", "b8",
     Piece::kQueen, "axb8=Q"},
    {"under-promotion", "1n6/P6k/8/8/8/8/8/4K3 w - - 0 1", "a7", "a8",
     Piece::kKnight, "a8=N"},
    {"black promotion", "4k3/8/8/8/8/8/p7/1R2K3 b - - 0 1", "a2", "b1",
     Piece::kQueen, "axb1=Q+"},
    {"by file", "4k3/8/8/8/8/8/8/R4R1K w - - 0 1", "a1", "d1", Piece::kNone,
     "Rad1"},
    {"by rank", "7k/8/8/R7/8/8/8/R6K w - - 0 1", "a1", "a3", Piece::kNone,
     "R1a3"},
    {"by file and rank", "8/8/8/7k/8/Q1Q5/8/Q6K w - - 0 1", "a3", "b2",
     Piece::kNone, "Qa3b2"},
    {"pinned twin needs none", "4k3/8/8/8/8/2N5/8/2K1N2r w - - 0 1", "c3", "d1",
     Piece::kNone, "Nd1"},
    {"capture with check",
     "rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 2", "f1",
     "b5", Piece::kNone, "Bb5+"},
    {"mate", "rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq g3 0 2",
     "d8", "h4", Piece::kNone, "Qh4#"},
};

TEST(San, SpecialMoves) {
  for (const SanCase& c : kCases) {
    // Puts the case label on failures raised inside Find too, which does not know the case.
    SCOPED_TRACE(c.what);
    const auto position = Position::FromFen(c.fen);
    ASSERT_TRUE(position);
    const Move move = Find(*position, c.from, c.to, c.promotion);
    EXPECT_EQ(San(*position, move), c.san);
    EXPECT_EQ(MoveFromSan(*position, c.san), move);
  }
}

// Every legal move of busy positions reads back from its SAN: no two moves
// share one, so no disambiguation is missing.
TEST(San, EveryMoveReadsBack) {
  // In the last position queens on c3, c5, e3 and e5 all reach d4, and each shares its file with
  // one and its rank with another, so every one needs both.
  for (const char* fen : {
           "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - "
           "0 1",
           "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
           "1k6/8/8/2Q1Q3/8/2Q1Q3/8/K7 w - - 0 1",
       }) {
    const auto position = Position::FromFen(fen);
    ASSERT_TRUE(position);
    for (const Move& move : LegalMoves(*position)) {
      EXPECT_EQ(MoveFromSan(*position, San(*position, move)), move)
          << fen << " " << San(*position, move);
    }
  }
}

// A FEN is outside input (a plan file): a position no game can reach is
// refused or put right before any move is made in it.
TEST(PositionFen, RefusesPawnsOnTheEdgeAndDropsImpossibleCastling) {
  EXPECT_FALSE(Position::FromFen("P3k3/8/8/8/8/8/8/4K3 w - - 0 1"));
  EXPECT_FALSE(Position::FromFen("4k3/8/8/8/8/8/8/p3K3 b - - 0 1"));
  // The white king is not on e1, the black h8 rook is gone.
  const std::optional<Position> position =
      Position::FromFen("r3k3/8/8/8/8/8/8/R5KR w KQkq - 0 1");
  ASSERT_TRUE(position);
  EXPECT_EQ(position->Fen(), "r3k3/8/8/8/8/8/8/R5KR w q - 0 1");
}

}  // namespace
}  // namespace qx::chess
