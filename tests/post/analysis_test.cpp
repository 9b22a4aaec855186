// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis board's model: a game's history stepped through, a line of
// legal moves for both sides (promotion, castling, en passant among them),
// and lines put into and taken out of a plan.
#include <gtest/gtest.h>

#include "chess/san.h"
#include "post/analysis/analysis_game.h"
#include "post/analysis/analysis_line.h"
#include "post/plans/plan_edit.h"

namespace qx::post {
namespace {

// The game of the given SAN moves from the start, the user playing White.
AnalysisGame GameOf(const std::vector<const char*>& sans) {
  AnalysisGame game;
  chess::Position position = chess::Position::Start();
  for (const char* san : sans) {
    const chess::Move move = *chess::MoveFromSan(position, san);
    game.moves.push_back(move);
    position.Play(move);
  }
  game.end = position;
  return game;
}

void PlayLine(AnalysisLine& line, const std::vector<const char*>& sans) {
  for (const char* san : sans) {
    const std::optional<chess::Move> move =
        chess::MoveFromSan(line.position(), san);
    ASSERT_TRUE(move) << san;
    line.Play(*move);
  }
}

std::vector<chess::Move> MovesOf(chess::Position position,
                                 const std::vector<const char*>& sans) {
  std::vector<chess::Move> moves;
  for (const char* san : sans) {
    moves.push_back(*chess::MoveFromSan(position, san));
    position.Play(moves.back());
  }
  return moves;
}

TEST(AnalysisLine, StepsThroughTheGameAndExploresLegalMovesOnly) {
  AnalysisLine line(GameOf({"e4", "f5", "e5", "d5"}));
  EXPECT_TRUE(line.AtGameEnd());
  EXPECT_EQ(line.LastGameMoveText(), "2... d5");

  // En passant, then a pawn's way to the last rank: four promotions.
  const chess::Square e5 = chess::MakeSquare(4, 4);
  const chess::Square d6 = chess::MakeSquare(3, 5);
  ASSERT_EQ(line.MovesBetween(e5, d6).size(), 1u);
  EXPECT_EQ(line.MovesBetween(e5, d6)[0].kind, chess::MoveKind::kEnPassant);
  EXPECT_TRUE(line.MovesBetween(e5, chess::MakeSquare(4, 6)).empty());
  PlayLine(line, {"exd6", "Nf6", "dxc7", "Nc6"});
  const auto promotions =
      line.MovesBetween(chess::MakeSquare(2, 6), chess::MakeSquare(3, 7));
  EXPECT_EQ(promotions.size(), 4u);
  EXPECT_EQ(
      line.LineTexts(),
      (std::vector<std::string>{"3. exd6", "3... Sf6", "4. dxc7", "4... Sc6"}));

  // Castling is the king's move; a move into check is none.
  PlayLine(line, {"Nf3", "e6", "Be2", "Bd6"});
  const chess::Square e1 = chess::MakeSquare(4, 0);
  ASSERT_EQ(line.MovesBetween(e1, chess::MakeSquare(6, 0)).size(), 1u);
  EXPECT_EQ(line.MovesBetween(e1, chess::MakeSquare(6, 0))[0].kind,
            chess::MoveKind::kCastling);

  EXPECT_TRUE(line.TakeBack());
  EXPECT_EQ(line.line().size(), 7u);
  // Stepping through the game drops the line; the ends hold.
  EXPECT_TRUE(line.ShowGame(2));
  EXPECT_TRUE(line.line().empty());
  EXPECT_EQ(line.LastGameMoveText(), "1... f5");
  EXPECT_TRUE(line.ShowGame(-5));
  EXPECT_EQ(line.shown(), 0);
  EXPECT_FALSE(line.ShowGame(0));
  EXPECT_FALSE(line.TakeBack());
  EXPECT_TRUE(line.ShowGame(99));
  EXPECT_TRUE(line.AtGameEnd());
}

// A long game is stepped through from kept positions: each move shown is
// the one the whole game played up to it gives.
TEST(AnalysisLine, StepsThroughALongGame) {
  const std::vector<const char*> cycle{"Nf3", "Nc6", "Ng1", "Nb8"};
  std::vector<const char*> sans;
  for (int i = 0; i < 3001; ++i) sans.push_back(cycle[i % 4]);
  AnalysisLine line(GameOf(sans));
  EXPECT_EQ(line.game_length(), 3001);
  EXPECT_EQ(line.LastGameMoveText(), "1501. Sf3");
  for (const int moves : {0, 1023, 1024, 1025, 2048, 2999, 3001}) {
    line.ShowGame(moves);
    chess::Position expected = chess::Position::Start();
    for (int i = 0; i < moves; ++i)
      expected.Play(*chess::MoveFromSan(expected, sans[i]));
    EXPECT_EQ(line.position(), expected) << moves;
  }
}

// The side the user plays and whether a plan can be kept follow from who
// made the last move of the mail's list.
TEST(AnalysisLine, TheMailSaysTheUsersSide) {
  const std::string block =
      "*** QUORAX DatFile Begin ***\r\n 1 \r\n\r\nk@example.org\r\n 1 \r\n"
      "#1\r\n*52\r\n36\r\n#2\r\n**13\r\n29\r\n#3\r\n**29\r\n0\r\n*36\r\n29\r\n"
      "***  QUORAX DatFile End  ***\r\n";
  const std::optional<AnalysisGame> received =
      AnalysisGameOf("k@example.org", block, false);
  ASSERT_TRUE(received);
  EXPECT_EQ(received->moves.size(), 3u);
  EXPECT_EQ(received->user, chess::Colour::kBlack);
  EXPECT_FALSE(received->plan_possible);
  const std::optional<AnalysisGame> sent =
      AnalysisGameOf("k@example.org", block, true);
  EXPECT_EQ(sent->user, chess::Colour::kWhite);
  EXPECT_TRUE(sent->plan_possible);
  EXPECT_FALSE(AnalysisGameOf("k@example.org", "kein Block", true));
}

TEST(PlanEdit, LinesGoIntoThePlanAndOutAgain) {
  const chess::Position start = GameOf({"e4"}).end;
  GamePlan plan{start, {}};
  const auto e5 = MovesOf(start, {"e5", "Nf3", "Nc6", "Bb5"});
  EXPECT_EQ(NewAnswers(plan, e5), (std::vector<size_t>{1, 3}));
  EXPECT_EQ(AddLineToPlan(plan, e5, {"Los!"}), PlanChange::kAdded);
  EXPECT_EQ(AddLineToPlan(plan, e5, {}), PlanChange::kKnown);
  const auto c5 = MovesOf(start, {"c5", "Nf3"});
  EXPECT_EQ(NewAnswers(plan, c5), (std::vector<size_t>{1}));
  EXPECT_EQ(AddLineToPlan(plan, c5, {}), PlanChange::kAdded);
  // A second answer to 2... Nc6 after 1... e5 2. Nf3 replaces the first.
  const auto bc4 = MovesOf(start, {"e5", "Nf3", "Nc6", "Bc4"});
  EXPECT_EQ(NewAnswers(plan, bc4), (std::vector<size_t>{3}));
  EXPECT_EQ(AddLineToPlan(plan, bc4, {"Italienisch"}), PlanChange::kReplaced);
  ASSERT_EQ(plan.branches.size(), 2u);
  EXPECT_EQ(plan.branches[0].message, "Los!");
  ASSERT_EQ(plan.branches[0].next.size(), 1u);
  EXPECT_EQ(plan.branches[0].next[0].message, "Italienisch");

  // Where a line leads in the plan.
  EXPECT_EQ(BranchesAfter(plan, {})->size(), 2u);
  EXPECT_EQ(BranchesAfter(plan, {e5[0], e5[1]})->size(), 1u);
  EXPECT_TRUE(BranchesAfter(plan, bc4)->empty());
  EXPECT_EQ(BranchesAfter(plan, {e5[0]}), nullptr);
  EXPECT_EQ(BranchesAfter(plan, e5), nullptr);

  // Out: the deepest expected move on the line, with what follows it.
  EXPECT_FALSE(RemoveLineFromPlan(plan, MovesOf(start, {"d5"})));
  EXPECT_TRUE(RemoveLineFromPlan(plan, bc4));
  EXPECT_TRUE(plan.branches[0].next.empty());
  EXPECT_TRUE(RemoveLineFromPlan(plan, {c5[0]}));
  EXPECT_EQ(plan.branches.size(), 1u);
  std::string error;
  EXPECT_TRUE(ReadGamePlan(WriteGamePlan(plan), error)) << error;
}

TEST(PlanEdit, LinesThatCannotBeKept) {
  const chess::Position start =
      GameOf({"e4", "d5", "exd5", "c6", "dxc6", "Qb6", "cxb7", "Qb4"}).end;
  struct Case {
    std::vector<const char*> sans;
    PlanLineFault fault;
  };
  // Black to move: the opponent's move, then the user's (White's) answer.
  const Case cases[] = {
      {{}, PlanLineFault::kEmpty},
      {{"Qxb2"}, PlanLineFault::kNoAnswer},
      {{"Qxb2", "bxa8=N"}, PlanLineFault::kUnderPromotion},
      {{"Qxb2", "bxa8=Q"}, PlanLineFault::kNone},
  };
  GamePlan black_to_move{start, {}};
  black_to_move.position.Play(*chess::MoveFromSan(start, "Nf3"));
  for (const Case& c : cases) {
    EXPECT_EQ(CheckPlanLine(MovesOf(black_to_move.position, c.sans)), c.fault)
        << (c.sans.empty() ? "" : c.sans.back());
  }
}

}  // namespace
}  // namespace qx::post
