// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/console.h"
#include "platform/host_file.h"
#include "platform/host_install.h"
#include "post/commands/commands.h"
#include "post/games/drive_games.h"
#include "post/games/game_number.h"
#include "post/mail/charset.h"
#include "post/plans/plan_answers.h"
#include "post/plans/plan_file.h"
#include "post/step.h"
#include "post/store/store.h"

namespace qx::post {
namespace {

void SetPlan(const GameLine& game, const std::string& number,
             const std::string& plan_file) {
  const std::string path = AbsoluteHostPath(plan_file);
  const std::string text = InStep("Plan " + Utf8ToCp437(path), [&] {
    return ReadHostFile(path, kLargestPlanFile);
  });
  std::string error;
  const std::optional<GamePlan> plan = ReadGamePlan(text, error);
  if (!plan) throw PostError("Plan " + Utf8ToCp437(path), error);
  chess::Position now;
  if (!PositionAfterUserReply(game, now)) {
    throw PostError("Plan",
                    "in Spiel Nr. " + number + " ist der Gegner nicht am Zug");
  }
  if (!SamePosition(now, plan->position)) {
    throw PostError(
        "Plan", "die Stellung des Plans ist nicht die von Spiel Nr. " + number);
  }
  WritePlanFile(game.opponent, *plan);
  ConsoleLine("Plan f\x81r Spiel " + number + " gesetzt: " +
              std::to_string(plan->branches.size()) + " erwartete Z\x81ge");
}

}  // namespace

int PlanCommand(const PostConfig&, const std::string& number, bool clear,
                const std::string& plan_file) {
  const GameBook book = InStep("Antworten", [] {
    return LoadGameBook(MailStore::OpenToRead().entries());
  });
  const GameLine& game = book.games[GameNumber(book, number) - 1];
  if (clear) {
    ConsoleLine(RemovePlanFile(game.opponent)
                    ? "Plan f\x81r Spiel " + number + " gel\x94scht."
                    : "Spiel " + number + " hat keinen Plan.");
    return 0;
  }
  if (!plan_file.empty()) {
    SetPlan(game, number, plan_file);
    return 0;
  }
  std::string error;
  const std::optional<GamePlan> plan = ReadPlanFile(game.opponent, error);
  if (!plan) {
    if (!error.empty()) throw PostError("Plan", error);
    ConsoleLine("Spiel " + number + " hat keinen Plan.");
    return 0;
  }
  ConsoleLine("Plan f\x81r Spiel " + number + " (" + game.opponent + "):");
  for (const std::string& line : DescribeGamePlan(*plan)) ConsoleLine(line);
  return 0;
}

}  // namespace qx::post
