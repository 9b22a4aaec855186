// SPDX-License-Identifier: GPL-3.0-or-later
// The games of the post office: the chain of mails with each opponent, the
// time each side has used, and the mails that do not fit their game.
#pragma once

#include <string>
#include <vector>

#include "chess/game_replay.h"
#include "post/games/sent_replies.h"
#include "post/store/store_entry.h"

namespace qx::post {

struct GameTurn {        // one turn as the mails show it
  int turn = 0;          // the turn number the mail carries
  bool by_user = false;  // a reply the user sent (false: received)
  long long time_s =
      0;  // Unix time: received mail's Date, or when the reply was sent
  long long thinking_s = -1;  // since the previous turn's mail; -1 unknown
  int mail_id = 0;            // store id of a received mail, 0 for a reply
};

// A game is over when its latest turn mates or stalemates. Then nobody is
// to move and its clocks stand still: waiting_s is 0, and the times used
// end with the finishing move.
struct GameLine {
  std::string opponent;       // the opponent's address
  std::string opponent_name;  // from the From: header, may be empty
  int turn = 0;               // latest turn known
  chess::Outcome outcome = chess::Outcome::kOpen;
  bool user_to_move = false;  // false once the game is over
  long long last_time_s = 0;  // the last mail either way
  long long waiting_s = 0;    // now - last_time_s; 0 once the game is over
  long long user_used_s = 0;
  long long opponent_used_s = 0;
  int latest_mail_id = 0;  // the received mail that opens this game; 0 none
  std::vector<GameTurn> turns;
};

struct MailCheck {
  int mail_id = 0;
  std::string reason;  // German, code page 437; why it does not fit its game
};

struct GameBook {
  // Open games first, those where the user is to move before the others,
  // then the games that are over; each part by last_time_s, newest first.
  std::vector<GameLine> games;
  std::vector<MailCheck> problems;
};

// The games of the stored mails and the user's replies; pure.
GameBook BuildGameBook(const std::vector<StoreEntry>& mails,
                       const std::vector<SentReply>& replies, long long now_s);

}  // namespace qx::post
