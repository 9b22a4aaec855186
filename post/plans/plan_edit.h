// SPDX-License-Identifier: GPL-3.0-or-later
// Changing a plan one line at a time, as the analysis board does: a line is
// the moves played from the plan's position, the opponent's expected move
// and the user's answer in turn.
#pragma once

#include <string>
#include <vector>

#include "chess/types.h"
#include "post/plans/game_plan.h"

namespace qx::post {

// Why a line cannot go into a plan.
enum class PlanLineFault {
  kNone,
  kEmpty,           // no move
  kNoAnswer,        // it ends with an expected move
  kUnderPromotion,  // an answer promotes to another piece than a queen
};

// Whether the line (legal moves from plan.position) can be kept.
PlanLineFault CheckPlanLine(const std::vector<chess::Move>& line);

// The indexes in `line` of the answers the plan does not hold yet (where
// AddLineToPlan would need a message): every answer from the first place
// where the line leaves the plan.
std::vector<size_t> NewAnswers(const GamePlan& plan,
                               const std::vector<chess::Move>& line);

// What AddLineToPlan did.
enum class PlanChange {
  kAdded,     // the line's new moves are in the plan
  kReplaced,  // an answer of the plan was another: it and what followed it
              // gave way to the line
  kKnown,     // the plan held the whole line already
};

// Puts a checked line (CheckPlanLine said kNone) into the plan; `messages`
// has one entry per index NewAnswers gave, in that order (missing ones are
// empty), for the answers it adds.
PlanChange AddLineToPlan(GamePlan& plan, const std::vector<chess::Move>& line,
                         const std::vector<std::string>& messages);

// Takes from the plan the deepest of its expected moves that lie on the
// line, with its answer and all that followed; false when the line does not
// start in the plan.
bool RemoveLineFromPlan(GamePlan& plan, const std::vector<chess::Move>& line);

// The plan's branches where the line leads: after an even line that follows
// the plan, the expected moves there; nullptr when the line leaves the plan
// or ends with an expected move.
const std::vector<PlanBranch>* BranchesAfter(
    const GamePlan& plan, const std::vector<chess::Move>& line);

}  // namespace qx::post
