// SPDX-License-Identifier: GPL-3.0-or-later
// The game the analysis board opens: its moves as the latest mail either way
// carries them, the side the user plays, and the plan kept for it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chess/position.h"
#include "chess/types.h"
#include "post/config.h"
#include "post/games/game_book.h"
#include "post/plans/game_plan.h"

namespace qx::post {

struct AnalysisGame {
  std::string opponent;                            // the address, CP437
  std::vector<chess::Move> moves;                  // from the starting position
  chess::Position end = chess::Position::Start();  // after the moves
  chess::Colour user = chess::Colour::kWhite;      // at the bottom of the board
  // The user's reply has gone and the opponent is to move: a plan can be
  // kept for the position at the end.
  bool plan_possible = false;
  std::optional<GamePlan> plan;  // the plan kept, if any
  std::string plan_error;        // why a plan file there is no plan, or ""
};

// The moves of a whole game as the block of a mail's text (code page 437)
// gives them, as far as they are legal; the user plays the side that is to
// move when `last_by_user` is false. nullopt for a text without a block.
std::optional<AnalysisGame> AnalysisGameOf(const std::string& opponent,
                                           std::string_view text,
                                           bool last_by_user);

// The game of the game book: from the user's latest reply when the opponent
// is to move (else from the latest received mail), with its plan. Throws
// PostError (or RunError) when neither can be read.
AnalysisGame LoadAnalysisGame(const PostConfig& config, const GameLine& game);

}  // namespace qx::post
