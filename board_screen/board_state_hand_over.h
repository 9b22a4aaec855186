// SPDX-License-Identifier: GPL-3.0-or-later
// The board-state file on its way to QXBOARD: the lock one run holds from
// writing C:\QUORAX.tmp until the QXBOARD run that reads it has ended.
#pragma once

#include <array>

#include "platform/file_lock.h"

namespace qx {

// Holds the board-state lock for as long as it lives. WriteBoardState makes
// one; Controller::RunCompanion takes it with the command that reads the
// file, so that the lock ends with that run.
class BoardStateHandOver {
 public:
  // Takes the lock, waiting a few seconds at most for another run on the
  // drive; a run that keeps it longer (stopped, hanging) is not waited for,
  // and this one goes on without it.
  static BoardStateHandOver Take();

  BoardStateHandOver(BoardStateHandOver&&) noexcept = default;
  BoardStateHandOver& operator=(BoardStateHandOver&&) noexcept = default;

 private:
  BoardStateHandOver() = default;

  FileLock lock_;
};

// Piece codes 0..6 on the display squares 1..64 (0 and 65 are the
// capture bin and the promotion reserve, not written).
using SquareCodes = std::array<int, 66>;

// Writes C:\QUORAX.tmp: 128 lines, own then opponent code per display
// square. A value outside the piece codes 0..6 is written as 0 (nothing
// drawn). First takes the board-state lock, which the returned hand-over
// holds until it is run with the QXBOARD command that reads the file.
[[nodiscard]] BoardStateHandOver WriteBoardStateFile(
    const SquareCodes& own, const SquareCodes& opponent);

}  // namespace qx
