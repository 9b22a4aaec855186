// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis board's keys for the plan: the line on the board kept in the
// game's plan (the short messages of its new answers asked for in row 24),
// or taken out of it; the plan file written at once.
#pragma once

#include <string>

#include "post/analysis/analysis_game.h"
#include "post/analysis/analysis_line.h"
#include "post/screen/screen_layout.h"

namespace qx::post {

struct KeepResult {
  std::string text;  // what row 25 says, CP437
  Tone tone = Tone::kInfo;
};

// P: the line from the game's end, expected moves and answers in turn, into
// the plan. Refused (kError) where the opponent is not to move, away from
// the game's end, for a line without an answer or with an answer that
// promotes to another piece than a queen, and when the plan cannot be
// written.
KeepResult KeepLineInPlan(AnalysisGame& game, const AnalysisLine& line);

// Entf: the deepest expected move of the plan on the line, with what follows
// it, out of the plan; with no line, after a question, the whole plan.
KeepResult RemoveLineFromKeptPlan(AnalysisGame& game, const AnalysisLine& line);

}  // namespace qx::post
