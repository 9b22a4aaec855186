// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/board_state_hand_over.h"

#include "common/board_state_file.h"

namespace qx {

namespace {

// Long enough for another run's QXBOARD to draw a board.
constexpr double kBoardStateLockWait_s = 5.0;

}  // namespace

BoardStateHandOver BoardStateHandOver::Take() {
  BoardStateHandOver hand_over;
  hand_over.lock_.Acquire(kBoardStateLockPath, kBoardStateLockWait_s);
  return hand_over;
}

}  // namespace qx
