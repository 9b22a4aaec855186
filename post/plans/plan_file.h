// SPDX-License-Identifier: GPL-3.0-or-later
// Where a game's plan is kept: C:\XP\POST\plans\<opponent>.pgn on drive C,
// one file a game (the opponent's address names the game, as the game book
// does), its owner's only. A plan that is answered or dropped is written
// anew or removed; a file that cannot be read as a plan is no plan.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "post/plans/game_plan.h"

namespace qx::post {

// A plan is a few kilobytes; a file far larger is read no further.
inline constexpr size_t kLargestPlanFile = size_t{1} << 20;

// The DOS path of the plan of the game with `opponent` (an address): its
// characters other than letters, digits and "@.-_+" become "_", in lower
// case, so that no address leaves the folder.
std::string PlanDosPath(const std::string& opponent);

// The plan kept for the game, or nullopt when there is none; `error` tells
// why a file there is no plan (then nullopt as well).
std::optional<GamePlan> ReadPlanFile(const std::string& opponent,
                                     std::string& error);

// Whether any game has a plan file: without one a fetch need not look at
// its games for plans.
bool AnyPlanFile();

// Keeps the plan (whole, in one step; the folder made where missing).
// Throws RunError or PostError naming the step.
void WritePlanFile(const std::string& opponent, const GamePlan& plan);

// Removes the plan; false when there was none.
bool RemovePlanFile(const std::string& opponent);

// What the list says of a turn the plan answered ("Bedingter Zug: 3. c3
// (Plan)", CP437), kept beside the plan until the game has another turn.
void NotePlannedAnswer(const std::string& opponent, int turn,
                       const std::string& text);
// The note for the game at `turn`, empty when its turn is another.
std::string PlannedAnswerNote(const std::string& opponent, int turn);

}  // namespace qx::post
