// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis board: a game's position in QUORAX's graphics (QXSTART's
// board, QXBOARD's pieces, the user's side at the bottom), moves for both
// sides entered with the square cursor of QUORAX's move entry, the game's
// history stepped through, and, when the opponent is to move, the lines
// kept as the game's plan. Nothing is ever sent from it.
#pragma once

#include "post/analysis/analysis_game.h"

namespace qx::post {

// Runs the board on the machine's screen until Esc (or the right button)
// with no piece chosen. Leaves the screen in graphics mode; the caller
// draws its own screen again.
void RunAnalysisBoard(AnalysisGame game);

}  // namespace qx::post
