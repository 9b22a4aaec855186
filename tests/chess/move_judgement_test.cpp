// SPDX-License-Identifier: GPL-3.0-or-later
// Why a two-square move is illegal, and the status a move gives.
#include <gtest/gtest.h>

#include "chess/game_status.h"
#include "chess/move_judgement.h"
#include "chess/position.h"
#include "chess/san.h"
#include "chess/square_numbering.h"

namespace qx::chess {
namespace {

// Checks that judging a move by its two squares yields the right reason for refusal, and that
// status, square numbering and FEN text agree with the rules of chess. Squares are written as
// names like "e4", and positions come either from FEN or from playing SAN moves on top of one. The
// second way matters where the answer depends on history, which a FEN cannot fully tell. Table
// cases carry a label that is printed on failure, so one test can go on through all its positions.
Square At(const char* name) { return MakeSquare(name[0] - 'a', name[1] - '1'); }

// Plays the moves in order, each read against the position the earlier ones left. The FEN must be
// valid, because the result is dereferenced at once. A move that cannot be read is reported with
// its text and left out, so the moves after it are read from an unchanged position and may fail
// too.
Position After(const char* fen, std::initializer_list<const char*> sans) {
  Position position = *Position::FromFen(fen);
  for (const char* san : sans) {
    const auto move = MoveFromSan(position, san);
    EXPECT_TRUE(move) << san;
    if (move) position.Play(*move);
  }
  return position;
}

struct JudgeCase {
  const char* what;
  // Held by value with the moves played so far, since castling and en passant verdicts depend on
  // them.
  Position position;
  // Two characters, file letter then rank digit, as At reads no more than these.
  const char* from;
  const char* to;
  Verdict verdict;
};

// White has both castling rights here, so a refusal in a case built on it must come from the moves
// played or the state of the board after them.
constexpr const char* kRooksHome = "4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1";

TEST(Judge, Reasons) {
  // Several cases come in pairs that differ in one fact. After Kf1, Kd8, Ke1, Ke8 the pieces stand
  // as before and only the history forbids castling. A piece on b1 blocks long castling, yet an
  // attack on b1 does not, because the king crosses only d1 and c1. In the en passant case on the
  // fifth rank both pawns leave that rank at once, which opens the line from the rook on h5 to the
  // king on a5.
  const JudgeCase cases[] = {
      {"plain legal", Position::Start(), "g1", "f3", Verdict::kLegal},
      {"pinned piece leaves the king in check",
       *Position::FromFen("4k3/4r3/8/8/8/8/4B3/4K3 w - - 0 1"), "e2", "d3",
       Verdict::kOwnKingInCheck},
      {"king steps into check",
       *Position::FromFen("4k3/8/8/8/8/8/3r4/4K3 w - - 0 1"), "e1", "e2",
       Verdict::kOwnKingInCheck},
      {"check not answered",
       *Position::FromFen("4k3/8/8/8/8/8/4r3/R3K3 w - - 0 1"), "a1", "a2",
       Verdict::kOwnKingInCheck},
      {"castling after the king went and came back",
       After(kRooksHome, {"Kf1", "Kd8", "Ke1", "Ke8"}), "e1", "g1",
       Verdict::kCastlingKingMoved},
      {"castling with the rook that went and came back",
       After(kRooksHome, {"Rh2", "Kd8", "Rh1", "Ke8"}), "e1", "g1",
       Verdict::kCastlingRookMoved},
      {"the other rook may still castle",
       After(kRooksHome, {"Rh2", "Kd8", "Rh1", "Ke8"}), "e1", "c1",
       Verdict::kLegal},
      {"castling over a piece", Position::Start(), "e1", "g1",
       Verdict::kCastlingBlocked},
      {"long castling with b1 taken",
       *Position::FromFen("4k3/8/8/8/8/8/8/RN2K2R w KQ - 0 1"), "e1", "c1",
       Verdict::kCastlingBlocked},
      {"castling out of check",
       *Position::FromFen("4k3/4r3/8/8/8/8/8/R3K2R w KQ - 0 1"), "e1", "g1",
       Verdict::kCastlingOutOfCheck},
      {"castling through check",
       *Position::FromFen("4k3/5r2/8/8/8/8/8/R3K2R w KQ - 0 1"), "e1", "g1",
       Verdict::kCastlingThroughCheck},
      {"castling into check",
       *Position::FromFen("4k3/6r1/8/8/8/8/8/R3K2R w KQ - 0 1"), "e1", "g1",
       Verdict::kCastlingIntoCheck},
      {"long castling with only b1 attacked",
       *Position::FromFen("4k3/1r6/8/8/8/8/8/R3K2R w KQ - 0 1"), "e1", "c1",
       Verdict::kLegal},
      {"black castling through check",
       *Position::FromFen("r3k3/8/8/8/8/8/8/3RK3 b q - 0 1"), "e8", "c8",
       Verdict::kCastlingThroughCheck},
      {"en passant right after the double step",
       After("4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1", {"d5"}), "e5", "d6",
       Verdict::kLegal},
      {"en passant a move later",
       After("4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1", {"d5", "Kd1", "Kd8"}), "e5",
       "d6", Verdict::kEnPassantTooLate},
      {"en passant that uncovers the king",
       *Position::FromFen("8/8/8/K2pP2r/8/8/8/4k3 w - d6 0 1"), "e5", "d6",
       Verdict::kOwnKingInCheck},
      {"taking the king", *Position::FromFen("4k3/8/8/8/8/8/8/4RK2 w - - 0 1"),
       "e1", "e8", Verdict::kTakesKing},
      {"knight moving as no knight does", Position::Start(), "b1", "b3",
       Verdict::kNotAChessMove},
      {"double step over a piece",
       *Position::FromFen("4k3/8/8/8/8/4n3/4P3/4K3 w - - 0 1"), "e2", "e4",
       Verdict::kNotAChessMove},
      {"the opponent's piece", Position::Start(), "e7", "e5",
       Verdict::kNotAChessMove},
      {"an empty square", Position::Start(), "e4", "e5",
       Verdict::kNotAChessMove},
  };
  for (const JudgeCase& c : cases) {
    EXPECT_EQ(Judge(c.position, At(c.from), At(c.to)).verdict, c.verdict)
        << c.what;
  }
}

// Judge is given just two squares and no piece to promote to, so it has to fill in the queen
// itself.
TEST(Judge, PawnToTheLastRankBecomesAQueen) {
  const auto position = Position::FromFen("4k3/P7/8/8/8/8/8/4K3 w - - 0 1");
  const Judgement judgement = Judge(*position, At("a7"), At("a8"));
  EXPECT_EQ(judgement.verdict, Verdict::kLegal);
  EXPECT_EQ(judgement.move.promotion, Piece::kQueen);
}

TEST(Status, CheckMateStalemate) {
  EXPECT_EQ(StatusOf(Position::Start()), Status::kNone);
  EXPECT_EQ(StatusOf(After(Position::Start().Fen().c_str(),
                           {"f3", "e5", "g4", "Qh4"})),
            Status::kMate);
  // The queen on f7 covers g8, g7 and h7 but not h8, so Black is not in check and has no move.
  EXPECT_EQ(StatusOf(*Position::FromFen("7k/5Q2/6K1/8/8/8/8/8 b - - 0 1")),
            Status::kStalemate);
  EXPECT_EQ(StatusOf(*Position::FromFen("4k3/8/8/8/8/8/8/4RK2 b - - 0 1")),
            Status::kCheck);
  // StatusAfter takes the position before the move, so the mating move is judged but not played.
  // The result must match the case above, where Qh4 was played first.
  const Position before_mate =
      After(Position::Start().Fen().c_str(), {"f3", "e5", "g4"});
  EXPECT_EQ(
      StatusAfter(before_mate, Judge(before_mate, At("d8"), At("h4")).move),
      Status::kMate);
}

// Record squares run from a8 = 1 along each rank down to h1 = 64, so a1 is 7 * 8 + 1 = 57. Black's
// display is the same numbering turned round: 65 - 60 = 5, which is e8.
TEST(SquareNumbering, RecordAndDisplaySquares) {
  EXPECT_EQ(SquareOfRecord(1), At("a8"));
  EXPECT_EQ(SquareOfRecord(8), At("h8"));
  EXPECT_EQ(SquareOfRecord(57), At("a1"));
  EXPECT_EQ(SquareOfRecord(64), At("h1"));
  // Both neighbours of the range 1 to 64 must give kNoSquare and not wrap onto a real square.
  EXPECT_EQ(SquareOfRecord(0), kNoSquare);
  EXPECT_EQ(SquareOfRecord(65), kNoSquare);
  // A user playing Black sees his king's square e8 as display square 60.
  EXPECT_EQ(SquareOfDisplay(60, Colour::kBlack), At("e8"));
  EXPECT_EQ(SquareOfDisplay(61, Colour::kWhite), At("e1"));
  // Going there and back for all 64 numbers also shows that no two share a square, since one of
  // them would then come back wrong.
  for (int s = 1; s <= 64; ++s) {
    EXPECT_EQ(RecordOfSquare(SquareOfRecord(s)), s);
    EXPECT_EQ(
        DisplayOfSquare(SquareOfDisplay(s, Colour::kBlack), Colour::kBlack), s);
  }
}

TEST(Fen, ReadsBackAndRefusesBrokenText) {
  const char* kiwipete =
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
  EXPECT_EQ(Position::FromFen(kiwipete)->Fen(), kiwipete);
  // Each text breaks one thing: nothing at all, no kings, an unknown side to move, a rank of nine
  // squares, seven ranks, and an en passant square on the fourth rank with White to move, where
  // only the sixth is possible.
  for (const char* broken : {
           "",
           "8/8/8/8/8/8/8/8 w - - 0 1",
           "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1",
           "rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
           "rnbqkbnr/pppppppp/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
           "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e4 0 1",
       }) {
    EXPECT_FALSE(Position::FromFen(broken)) << broken;
  }
}

}  // namespace
}  // namespace qx::chess
