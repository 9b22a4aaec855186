// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/analysis/analysis_game.h"

#include "chess/game_replay.h"
#include "formats/game_block.h"
#include "formats/turn_list.h"
#include "post/games/sent_replies.h"
#include "post/mail/mail_decode.h"
#include "post/mail/text_copy.h"
#include "post/plans/plan_file.h"
#include "post/post_error.h"
#include "post/screen/mail_actions.h"

namespace qx::post {

// Turns a mail's text into a game by replaying the moves in its block. LoadAnalysisGame chooses
// the text: the user's latest reply when the opponent is to move, else, or if that gives no game,
// the latest received mail. It then attaches the stored plan, provided that it belongs to the
// final position.
std::optional<AnalysisGame> AnalysisGameOf(const std::string& opponent,
                                           std::string_view text,
                                           bool last_by_user) {
  const std::optional<GameBlock> block = ReadGameBlock(text);
  if (!block) return std::nullopt;
  const chess::GameReplay replay =
      chess::ReplayGame(RecordTurns(block->move_lines));
  AnalysisGame game;
  game.opponent = opponent;
  game.moves.reserve(replay.moves.size());
  for (const chess::ReplayedMove& move : replay.moves)
    game.moves.push_back(move.move);
  game.end = replay.final;
  const chess::Colour to_move = replay.final.SideToMove();
  // If the user wrote the last move and Black is now to move, the user is White.
  game.user = last_by_user ? chess::Opponent(to_move) : to_move;
  // After an illegal move replay.final may not be the game's real end, and a plan kept for it
  // would answer the wrong position.
  game.plan_possible = last_by_user && !replay.illegal &&
                       !replay.moves.empty() &&
                       chess::OutcomeOf(replay) == chess::Outcome::kOpen;
  return game;
}

AnalysisGame LoadAnalysisGame(const PostConfig& config, const GameLine& game) {
  std::optional<AnalysisGame> loaded;
  if (!game.user_to_move) {
    if (const std::optional<std::string> reply = LatestReplyText(game.opponent))
      loaded = AnalysisGameOf(game.opponent, *reply, true);
  }
  // An id of 0 means there is no mail to read. A game loaded here has last_by_user false, so no
  // plan is read for it.
  if (!loaded && game.latest_mail_id != 0) {
    const DecodedMail mail =
        DecodeMail(StoredMail(config.imap, game.latest_mail_id));
    loaded = AnalysisGameOf(game.opponent, TextCopyText(mail), false);
  }
  if (!loaded) {
    throw PostError("Analyse", "keine Mail der Partie mit " + game.opponent +
                                   " h\x84lt ihre Z\x81ge");
  }
  if (loaded->plan_possible) {
    loaded->plan = ReadPlanFile(game.opponent, loaded->plan_error);
    // A plan for another position is dropped, and the reason is left in plan_error for the board
    // to show.
    if (loaded->plan && !SamePosition(loaded->plan->position, loaded->end)) {
      loaded->plan.reset();
      loaded->plan_error = "der Plan geh\x94rt zu einer anderen Stellung";
    }
  }
  return *std::move(loaded);
}

}  // namespace qx::post
