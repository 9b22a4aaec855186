// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping the board picture in step with the model: the board-state file for
// QXBOARD, the message rows and the coordinate labels.
#pragma once

#include <string>
#include <string_view>

#include "common/board_state_file.h"
#include "controller/controller.h"

namespace qx {

// The label before the opponent's address above the board.
inline constexpr const char* kOpponentPrefix = "Schachgegner: ";

// QXBOARD's command for one piece, e.g. "QXBOARD.EXE  2, 57,3": piece code
// and square in the plain number form, the colour code (kOwnColourCode and
// the others) as a bare digit.
std::string PieceCommand(int code, int square, int colour);

// Writes C:\QUORAX.tmp: 128 lines, own then opponent code per display square.
// A value outside the piece codes 0..6 is written as 0 (nothing drawn).
// First takes the board-state lock (waiting a few seconds at most for
// another run on the drive), which stays held until EndBoardStateHandOver.
void WriteBoardState(const GameState& game);

// True for the companion commands that read the board-state file:
// "QXBOARD.EXE /TEMP" and "/TEMPCLEAR", in any letter case.
bool ReadsBoardState(std::string_view program_and_tail);

// Releases the board-state lock once the file's reader has run.
void EndBoardStateHandOver();

// kMessageRow and kSecondMessageRow become solid kBackgroundColour.
void ClearMessageLines();

// Rank digits left of the board and file letters above it for PlayerSide;
// erases both label sets first when GameSerial > 1.
void DrawBoardLabels(const GameState& game);

// "Schachgegner: " label text: the address, or its first 26 characters + "[..]"
// when longer than 30.
std::string OpponentLabel(const std::string& address);

// Draws kOpponentPrefix + text at kOpponentLineAt in kOpponentLineColour and
// keeps the line in OpponentLine, so that it can later be erased exactly as
// it was drawn.
void ShowOpponentLine(GameState& game, const std::string& text);

// Draws the kept line again in the background colour (large text only sets
// pixels, so this erases it and nothing else) and forgets it.
void EraseOpponentLine(GameState& game);

}  // namespace qx
