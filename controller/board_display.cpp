// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/board_display.h"

#include <string>

#include "board_screen/board_labels.h"
#include "board_screen/screen_helpers.h"
#include "board_screen/screen_layout.h"
#include "common/board_state_file.h"
#include "platform/dos_file.h"
#include "platform/machine_state.h"
#include "platform/text_screen.h"

namespace qx {

namespace {

// Draws and erases what surrounds the board, and passes the two piece tables on to the board-state
// file. Labels and opponent line are erased by drawing them again in the background colour, so the
// erasing call needs exactly what was drawn.
constexpr int kLabelColour = kDarkGrey;

}  // namespace

BoardStateHandOver WriteBoardState(const GameState& game) {
  return WriteBoardStateFile(game.OwnPieces, game.OpponentPieces);
}

void ClearMessageLines() {
  const std::string blocks(kTextColumns, '\xDB');
  SetTextColour(kBackgroundColour, kBackgroundColour);
  Locate(kMessageRow, 1);
  Print(blocks, LineEnd::kNewLine);
  Locate(kSecondMessageRow, 1);
  // No line end on the bottom row, since it could scroll the picture.
  Print(blocks, LineEnd::kNone);
}

void DrawBoardLabels(const GameState& game) {
  // The state does not say which set was drawn last, so both are erased.
  if (game.GameSerial > 1) {
    DrawBoardLabelsOf(BoardSide::kWhite, kBackgroundColour);
    DrawBoardLabelsOf(BoardSide::kBlack, kBackgroundColour);
  }
  if (game.PlayerSide == kWhiteSide) {
    DrawBoardLabelsOf(BoardSide::kWhite, kLabelColour);
  } else if (game.PlayerSide == kBlackSide) {
    DrawBoardLabelsOf(BoardSide::kBlack, kLabelColour);
  }
}

void ShowOpponentLine(GameState& game, const std::string& text) {
  // Replaces the kept line; one still on screen must be erased first, or its text is lost and its
  // pixels stay.
  game.OpponentLine = kOpponentPrefix + text;
  DrawLargeText(kOpponentLineAt.x, kOpponentLineAt.y, game.OpponentLine,
                kOpponentLineColour);
}

void EraseOpponentLine(GameState& game) {
  if (game.OpponentLine.empty()) return;
  DrawLargeText(kOpponentLineAt.x, kOpponentLineAt.y, game.OpponentLine,
                kBackgroundColour);
  game.OpponentLine.clear();
}

}  // namespace qx
