// SPDX-License-Identifier: GPL-3.0-or-later
// The post office answering what the plans foresee, after each fetch: for
// every game whose latest received mail waits for the user and has a plan,
// the planned answer is left in Autoexec\ as QUORAX leaves a reply (and
// goes out with the next send); a move the plan did not foresee drops the
// plan, and the game waits for the user. Only a game mail without any
// problem mark of the game book that follows the user's own reply in its
// game is answered, and only once: a turn with a reply (waiting or sent)
// is the user's no more.
#pragma once

#include <string>
#include <vector>

#include "post/games/game_book.h"

namespace qx::post {

// Answers from the plans; returns a line for each thing done (CP437):
// "Bedingter Zug: 3. c3 (Plan) an ADDRESS", "Plan verworfen: ...". Without
// a drive or C:\Quorax.cfg nothing is done.
std::vector<std::string> AnswerByPlans();

// The position of the game now, from the user's latest reply to it; false
// when no reply of the user to it replays (the opponent is not to move).
bool PositionAfterUserReply(const GameLine& game, chess::Position& position);

}  // namespace qx::post
