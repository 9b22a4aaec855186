// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_screen/board_state_hand_over.h"

#include <string>

#include "common/board_codes.h"
#include "common/board_state_file.h"
#include "platform/dos_file.h"

namespace qx {

namespace {

// Long enough for another run's QXBOARD to draw a board.
constexpr double kBoardStateLockWait_s = 5.0;

// One line of the board-state file. Only the piece codes 0..6 exist; any
// other value (a corrupted table) is written as an empty square, which keeps
// the file at its fixed size and draws nothing, as the renderer would.
std::string PieceLine(int code) {
  if (code < kEmpty || code > kKing) code = kEmpty;
  return std::string{' ', static_cast<char>('0' + code), ' '};
}

}  // namespace

BoardStateHandOver BoardStateHandOver::Take() {
  BoardStateHandOver hand_over;
  hand_over.lock_.Acquire(kBoardStateLockPath, kBoardStateLockWait_s);
  return hand_over;
}

BoardStateHandOver WriteBoardStateFile(const SquareCodes& own,
                                       const SquareCodes& opponent) {
  BoardStateHandOver hand_over = BoardStateHandOver::Take();
  // QXBOARD reads and deletes it within milliseconds: no need to sync.
  TextOutput out(kBoardStatePath, OutputMode::kReplace, Durability::kLater);
  for (int s = 1; s <= 64; ++s) {
    out.WriteLine(PieceLine(own[s]));
    out.WriteLine(PieceLine(opponent[s]));
  }
  out.Close();
  return hand_over;
}

}  // namespace qx
