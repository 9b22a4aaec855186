// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping the board picture in step with the model: the board-state file for
// QXBOARD, the message rows and the coordinate labels.
#pragma once

#include <string>

#include "board_screen/board_labels.h"
#include "board_screen/board_state_hand_over.h"
#include "controller/controller.h"

namespace qx {

// Writes C:\QUORAX.tmp: 128 lines, own then opponent code per display square.
// A value outside the piece codes 0..6 is written as 0 (nothing drawn).
// First takes the board-state lock, which the returned hand-over holds
// until it is run with the QXBOARD command that reads the file.
[[nodiscard]] BoardStateHandOver WriteBoardState(const GameState& game);

// kMessageRow and kSecondMessageRow become solid kBackgroundColour.
void ClearMessageLines();

// Rank digits left of the board and file letters above it for PlayerSide;
// erases both label sets first when GameSerial > 1.
void DrawBoardLabels(const GameState& game);

// Draws kOpponentPrefix + text at kOpponentLineAt in kOpponentLineColour and
// keeps the line in OpponentLine, so that it can later be erased exactly as
// it was drawn.
void ShowOpponentLine(GameState& game, const std::string& text);

// Draws the kept line again in the background colour (large text only sets
// pixels, so this erases it and nothing else) and forgets it.
void EraseOpponentLine(GameState& game);

}  // namespace qx
