// SPDX-License-Identifier: GPL-3.0-or-later
// The board-state hand-over file "C:\QUORAX.tmp": 128 numbers, the own and
// the opponent's piece code of each display square 1..64 in turn.
#pragma once

#include "common/board_state_file.h"
#include "renderer/piece_lists.h"

namespace qx {

// Reads the 128 numbers as numeric items (any separators), closes the file
// and deletes it. Missing file: RunError 53. Fewer than 128 numbers:
// RunError 62, and the file stays. Numbers after the 128th are ignored; one
// that is not a whole number is an empty square.
PieceLists ReadBoardState();

}  // namespace qx
