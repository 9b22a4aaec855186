// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/board_display.h"

#include <string>

#include "common/board_state_file.h"
#include "controller/screen_helpers.h"
#include "controller/screen_layout.h"
#include "platform/dos_file.h"
#include "platform/machine_state.h"
#include "platform/text_screen.h"

namespace qx {

namespace {

constexpr int kLabelColour = kDarkGrey;

// One line of the board-state file. Only the piece codes 0..6 exist; any
// other value (a corrupted table) is written as an empty square, which keeps
// the file at its fixed size and draws nothing, as the renderer would.
std::string PieceLine(int code) {
  if (code < kEmpty || code > kKing) code = kEmpty;
  return std::string{' ', static_cast<char>('0' + code), ' '};
}

// Rank digits top to bottom at x 50, each with its leading blank.
void DrawDigits(int first, int step, int colour) {
  for (int k = 0; k < 8; ++k) {
    const int digit = first + step * k;
    DrawLargeText(50, 75 + 32 * k,
                  std::string{' ', static_cast<char>('0' + digit)}, colour);
  }
}

// File letters left to right at y 50.
void DrawLetters(char first, int step, int colour) {
  for (int k = 0; k < 8; ++k) {
    const char letter = static_cast<char>(first + step * k);
    DrawLargeText(95 + 60 * k, 50, std::string(1, letter), colour);
  }
}

}  // namespace

BoardStateHandOver WriteBoardState(const GameState& game) {
  BoardStateHandOver hand_over = BoardStateHandOver::Take();
  // QXBOARD reads and deletes it within milliseconds: no need to sync.
  TextOutput out(kBoardStatePath, OutputMode::kReplace, Durability::kLater);
  for (int s = 1; s <= 64; ++s) {
    out.WriteLine(PieceLine(game.OwnPieces[s]));
    out.WriteLine(PieceLine(game.OpponentPieces[s]));
  }
  out.Close();
  return hand_over;
}

void ClearMessageLines() {
  const std::string blocks(kTextColumns, '\xDB');
  SetTextColour(kBackgroundColour, kBackgroundColour);
  Locate(kMessageRow, 1);
  Print(blocks, LineEnd::kNewLine);
  Locate(kSecondMessageRow, 1);
  Print(blocks, LineEnd::kNone);
}

void DrawBoardLabels(const GameState& game) {
  if (game.GameSerial > 1) {
    DrawDigits(8, -1, kBackgroundColour);
    DrawLetters('a', 1, kBackgroundColour);
    DrawDigits(1, 1, kBackgroundColour);
    DrawLetters('h', -1, kBackgroundColour);
  }
  if (game.PlayerSide == kWhiteSide) {
    DrawDigits(8, -1, kLabelColour);
    DrawLetters('a', 1, kLabelColour);
  } else if (game.PlayerSide == kBlackSide) {
    DrawDigits(1, 1, kLabelColour);
    DrawLetters('h', -1, kLabelColour);
  }
}

std::string OpponentLabel(const std::string& address) {
  if (address.size() <= 30) return address;
  return address.substr(0, 26) + "[..]";
}

void ShowOpponentLine(GameState& game, const std::string& text) {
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
