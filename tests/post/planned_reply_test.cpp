// SPDX-License-Identifier: GPL-3.0-or-later
// The reply a plan gives to a received game mail is the reply QUORAX writes
// when its user keys the same move and message by hand; a mail the plan
// does not foresee, or one of another position, is not answered.
#include "post/plans/planned_reply.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "chess/game_replay.h"
#include "formats/message_file.h"
#include "formats/turn_list.h"

namespace qx::post {
namespace {

std::string SampleMail() {
  std::ifstream in(QX_SAMPLE_MAIL, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The plan of White (tweiss@example.org) after 2. dxe5, Black to move.
GamePlan PlanAfterTurn3(const GameBlock& block, const std::string& movetext) {
  std::vector<chess::RecordTurn> turns = RecordTurns(block.move_lines);
  turns.resize(3);
  const chess::GameReplay replay = chess::ReplayGame(turns);
  std::string error;
  const std::optional<GamePlan> plan = ReadGamePlan(
      "[FEN \"" + replay.final.Fen() + "\"]\n\n" + movetext, error);
  EXPECT_TRUE(plan) << error;
  return plan.value_or(GamePlan{});
}

// What QUORAX wrote for 3. c3 with this message, keyed by hand through the
// session driver on the sample mail (scripts/run_headless.qxd).
constexpr const char* kKeyedReply =
    "Empfaenger: kschwarz@example.org\r\n"
    "Betreff: Quorax 1.0 Datfile, Zug 5\r\n\r\n\r\n"
    "*** QUORAX DatFile Begin ***\r\n 0 \r\nDer Laeufer muss weichen.\r\n"
    "tweiss@example.org\r\n1\r\n"
    "#1\r\n*52\r\n36\r\n#2\r\n**13\r\n29\r\n#3\r\n**29\r\n0\r\n*36\r\n29\r\n"
    "#4\r\n**6\r\n34\r\n#5\r\n*51\r\n43\r\n"
    "***  QUORAX DatFile End  ***\r\n";

TEST(PlannedReply, IsTheReplyQuoraxWritesForTheSameMove) {
  const std::optional<GameBlock> block = ReadGameBlock(SampleMail());
  ASSERT_TRUE(block);
  const GamePlan plan = PlanAfterTurn3(
      *block,
      "2... Bb4+ (2... Nc6 3. Nf3) 3. c3 {Der Laeufer muss weichen.} "
      "3... Ba5 4. b4 *");
  PlannedReply reply;
  ASSERT_EQ(AnswerFromPlan(*block, plan, "tweiss@example.org", reply),
            PlanVerdict::kAnswered);
  std::vector<std::string> lines =
      MessageHeaderLines(reply.recipient, reply.subject);
  lines.insert(lines.end(), reply.text.begin(), reply.text.end());
  EXPECT_EQ(TextOfLines(lines), kKeyedReply);
  EXPECT_EQ(reply.move_text, "3. c3");
  // The plan goes on with what follows 3. c3; the other branch is gone.
  ASSERT_EQ(reply.rest.branches.size(), 1u);
  EXPECT_EQ(DescribeGamePlan(reply.rest),
            std::vector<std::string>{"  3... La5 -> 4. b4"});
}

TEST(PlannedReply, AnswersOnlyWhatThePlanForesees) {
  const std::optional<GameBlock> block = ReadGameBlock(SampleMail());
  ASSERT_TRUE(block);
  PlannedReply reply;
  const struct Case {
    const char* movetext;
    PlanVerdict verdict;
  } cases[] = {
      // Black played 2... Bb4+, which this plan did not expect.
      {"2... Nc6 3. Nf3 *", PlanVerdict::kNotForeseen},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AnswerFromPlan(*block, PlanAfterTurn3(*block, c.movetext),
                             "tweiss@example.org", reply),
              c.verdict)
        << c.movetext;
  }
  // A plan for another position (the start) is not this game's.
  std::string error;
  const std::optional<GamePlan> start = ReadGamePlan(
      "[FEN \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1\"]\n\n"
      "1... e5 2. e4 *",
      error);
  ASSERT_TRUE(start) << error;
  EXPECT_EQ(AnswerFromPlan(*block, *start, "tweiss@example.org", reply),
            PlanVerdict::kNotThisGame);
  // A block with a refused turn is never answered.
  GameBlock broken = *block;
  broken.move_lines.pop_back();
  broken.move_lines.push_back("35");  // the bishop from f8 to c4: no move
  EXPECT_EQ(AnswerFromPlan(broken, PlanAfterTurn3(*block, "2... Bb4+ 3. c3 *"),
                           "tweiss@example.org", reply),
            PlanVerdict::kNotThisGame);
}

}  // namespace
}  // namespace qx::post
