// SPDX-License-Identifier: GPL-3.0-or-later
// The reply a game's plan gives to a received game mail: the message file
// QUORAX writes when its user keys the planned answer by hand (the block
// continued with the answer's records, the announcement the rules give,
// the planned short message), and what stays of the plan.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "formats/game_block.h"
#include "post/plans/game_plan.h"

namespace qx::post {

struct PlannedReply {
  std::string recipient;          // the block's sender, as QUORAX takes it
  std::string subject;            // "Quorax 1.0 Datfile, Zug N"
  std::vector<std::string> text;  // the block, line 5 on of the file
  std::string move_text;  // the answer as the list says it: "3. c3", CP437
  GamePlan rest;          // the plan for the turns after this one
};

// What became of a received mail against the plan.
enum class PlanVerdict {
  kAnswered,     // `reply` holds the answer
  kNotForeseen,  // a legal move the plan did not foresee: the plan goes
  kNotThisGame,  // the mail does not continue the position the plan is for
};

// Answers the block of a received game mail from the plan, as the user
// with `own_address` would. Only a mail whose whole move list replays as
// legal chess moves, the last one by the sender, from the plan's position,
// is answered.
PlanVerdict AnswerFromPlan(const GameBlock& block, const GamePlan& plan,
                           const std::string& own_address, PlannedReply& reply);

}  // namespace qx::post
