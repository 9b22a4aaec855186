// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the side to move stands in check, is mated or stalemated, and
// what a move gives the opponent.
#pragma once

#include "chess/position.h"
#include "chess/types.h"

namespace qx::chess {

enum class Status { kNone, kCheck, kMate, kStalemate };

// The status of the side to move.
Status StatusOf(const Position& position);

// The status the move leaves the opponent in. The move must be legal.
Status StatusAfter(const Position& position, Move move);

}  // namespace qx::chess
