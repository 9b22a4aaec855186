// SPDX-License-Identifier: GPL-3.0-or-later
// Perft: the number of move sequences of a given length, the standard check
// of a move generator against published counts.
#pragma once

#include <cstdint>

#include "chess/position.h"

namespace qx::chess {

// Leaf positions `depth` plies below `position`; the last ply is counted
// from the size of its move list.
uint64_t Perft(const Position& position, int depth);

}  // namespace qx::chess
