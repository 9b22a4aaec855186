// SPDX-License-Identifier: GPL-3.0-or-later
// A game's plan of conditional moves: read from and written as PGN with
// variations, looked up by the opponent's move and consumed branch by
// branch, and refused where the text is no plan.
#include "post/plans/game_plan.h"

#include <gtest/gtest.h>

#include "chess/san.h"

namespace qx::post {
namespace {

chess::Position AfterE4() {
  chess::Position position = chess::Position::Start();
  position.Play(*chess::MoveFromSan(position, "e4"));
  return position;
}

std::string PlanText(const std::string& movetext) {
  return "[Event \"Quorax-Plan\"]\n[SetUp \"1\"]\n[FEN \"" + AfterE4().Fen() +
         "\"]\n\n" + movetext + "\n";
}

chess::Move MoveOf(const chess::Position& position, const char* san) {
  return *chess::MoveFromSan(position, san);
}

// Three moves deep, two alternatives at the first branch and one further
// down, a message with a brace kept readable; written as it was read.
TEST(GamePlan, ReadsWritesAndConsumesATree) {
  std::string error;
  std::optional<GamePlan> plan =
      ReadGamePlan(PlanText("1... e5 (1... c5 2. Nf3) (1... e6 2. d4) 2. Nf3 "
                            "{ Gut\ngemacht! } 2... Nc6 (2... d6 3. d4) 3. "
                            "Bb5 *"),
                   error);
  ASSERT_TRUE(plan) << error;
  ASSERT_EQ(plan->branches.size(), 3u);
  EXPECT_EQ(plan->branches[0].message, "Gut gemacht!");
  // The message's "}" would end the comment.
  plan->branches[0].message = "Gut ge}macht!";
  EXPECT_EQ(WriteGamePlan(*plan),
            PlanText("1... e5 (1... c5 2. Nf3) (1... e6 2. d4) 2. Nf3 "
                     "{Gut ge)macht!} 2... Nc6 (2...\nd6 3. d4) 3. Bb5 *"));
  EXPECT_EQ(DescribeGamePlan(*plan),
            (std::vector<std::string>{
                "  1... e5 -> 2. Sf3 \"Gut ge}macht!\"",
                "      2... Sc6 -> 3. Lb5", "      2... d6 -> 3. d4",
                "  1... c5 -> 2. Sf3", "  1... e6 -> 2. d4"}));

  // The opponent plays into the plan: the answer, and what stays of it.
  const PlanBranch* branch = BranchFor(*plan, MoveOf(plan->position, "e5"));
  ASSERT_NE(branch, nullptr);
  chess::Position after = plan->position;
  after.Play(branch->expected);
  EXPECT_EQ(chess::San(after, branch->answer), "Nf3");
  const GamePlan rest = AfterAnswer(*plan, *branch);
  EXPECT_EQ(rest.branches.size(), 2u);
  EXPECT_NE(BranchFor(rest, MoveOf(rest.position, "d6")), nullptr);
  // A move the plan does not foresee has no branch.
  EXPECT_EQ(BranchFor(*plan, MoveOf(plan->position, "d5")), nullptr);
  // A plan written is read back alike.
  const std::optional<GamePlan> again =
      ReadGamePlan(WriteGamePlan(rest), error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(WriteGamePlan(*again), WriteGamePlan(rest));
}

TEST(GamePlan, RefusesWhatIsNoPlan) {
  const struct Case {
    std::string text;
    const char* error;
  } cases[] = {
      {"1... e5 2. Nf3 *", "keine Stellung ([FEN \"...\"])"},
      {PlanText("1... e4 2. Nf3 *"), "kein Zug in dieser Stellung: e4"},
      {PlanText("1... e5 *"), "erwarteter Zug ohne Antwort: e5"},
      {PlanText("1... e5 2. Ke3 *"), "keine Antwort in dieser Stellung: Ke3"},
      {PlanText("1... e5 2. Nf3 (2. Nc3) *"),
       "eine Antwort hat keine Alternativen: Nf3"},
      {PlanText("1... e5 (1... e5 2. d4) 2. Nf3 *"),
       "zweimal derselbe erwartete Zug: e5"},
      {PlanText("1... e5 (1... c5 2. Nf3 2. Nf3 *"), "( ohne )"},
      {PlanText("1... e5 2. Nf3 {offen *"), "Kommentar ohne }"},
      {PlanText("1... e5 2. Nf3 } *"), "} ohne {"},
      {PlanText("1... e5 2. Nf3 {" + std::string(50, 'x') + "} *"),
       "Kurznachricht l\x84nger als 49 Zeichen: xxxxxxxxxxxxxxxxxxxx..."},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ReadGamePlan(c.text, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

}  // namespace
}  // namespace qx::post
