// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/plans/plan_answers.h"

#include <algorithm>
#include <set>

#include "common/config.h"
#include "formats/message_file.h"
#include "formats/turn_list.h"
#include "platform/host_file.h"
#include "platform/run_error.h"
#include "post/games/drive_games.h"
#include "post/games/sent_replies.h"
#include "post/mail/mail_decode.h"
#include "post/mail/text_copy.h"
#include "post/plans/plan_file.h"
#include "post/plans/planned_reply.h"
#include "post/store/store.h"

namespace qx::post {
namespace {

// Leaves the reply in Autoexec\ under the first free "chessN.msd".
void LeaveReply(const Config& config, const PlannedReply& reply) {
  for (int number = 1;; ++number) {
    if (WriteMessageFile(AutoexecPath(config, ReplyFileName(number)),
                         reply.recipient, reply.subject, reply.text,
                         OutputMode::kCreateNew))
      return;
  }
}

// Whether the game's latest turn, a received mail, follows a reply of the
// user's in the same game. The game book joins a mail to a game only when
// its move list agrees with it, so that reply's moves start the mail's: a
// mail of the same opponent that reaches the plan's position by other
// moves is another game, and not the plan's.
bool FollowsUserReply(const GameLine& game) {
  const size_t n = game.turns.size();
  return n >= 2 && game.turns[n - 2].by_user &&
         game.turns[n - 2].turn == game.turn - 1;
}

// One game with a plan and its received mail waiting: answered, the plan
// dropped, or left; the line said, if any.
std::string AnswerGame(const Config& config, const MailStore& store,
                       const GameLine& game) {
  std::string error;
  const std::optional<GamePlan> plan = ReadPlanFile(game.opponent, error);
  if (!plan) return {};
  const std::optional<StoreEntry> entry = store.Find(game.latest_mail_id);
  if (!entry || entry->kind != MailKind::kGame || entry->ListedOnly())
    return {};
  const std::optional<GameBlock> block = ReadGameBlock(
      TextCopyText(DecodeMail(ReadHostFile(store.MailPath(entry->id)))));
  if (!block) return {};
  PlannedReply reply;
  switch (AnswerFromPlan(*block, *plan, config.own_address, reply)) {
    case PlanVerdict::kAnswered:
      LeaveReply(config, reply);
      if (reply.rest.branches.empty()) {
        RemovePlanFile(game.opponent);
      } else {
        WritePlanFile(game.opponent, reply.rest);
      }
      NotePlannedAnswer(game.opponent, game.turn + 1,
                        "Bedingter Zug: " + reply.move_text + " (Plan)");
      return "Bedingter Zug: " + reply.move_text + " (Plan) an " +
             game.opponent;
    case PlanVerdict::kNotForeseen:
      RemovePlanFile(game.opponent);
      return "Plan verworfen: der Zug von " + game.opponent +
             " war nicht vorgesehen";
    case PlanVerdict::kNotThisGame:
      break;
  }
  return {};
}

}  // namespace

std::vector<std::string> AnswerByPlans() {
  std::vector<std::string> said;
  Config config;
  try {
    config = ReadConfig(ConfigReader::kQuorax);
  } catch (const RunError&) {
    return said;
  }
  // A store of 100,000 mails would be read again for nothing.
  if (!AnyPlanFile()) return said;
  const MailStore store = MailStore::OpenToRead();
  const GameBook book = LoadGameBook(store.entries());
  std::set<int> marked;
  for (const MailCheck& check : book.problems) marked.insert(check.mail_id);
  for (const GameLine& game : book.games) {
    if (!game.user_to_move || game.latest_mail_id == 0 ||
        marked.contains(game.latest_mail_id) || !FollowsUserReply(game))
      continue;
    std::string line = AnswerGame(config, store, game);
    if (!line.empty()) said.push_back(std::move(line));
  }
  return said;
}

bool PositionAfterUserReply(const GameLine& game, chess::Position& position) {
  if (game.user_to_move) return false;
  const std::optional<std::string> reply = LatestReplyText(game.opponent);
  if (!reply) return false;
  const std::optional<GameBlock> block = ReadGameBlock(*reply);
  if (!block) return false;
  const chess::GameReplay replay =
      chess::ReplayGame(RecordTurns(block->move_lines));
  if (replay.illegal || replay.moves.empty()) return false;
  position = replay.final;
  return true;
}

}  // namespace qx::post
