// SPDX-License-Identifier: GPL-3.0-or-later
// Standard Algebraic Notation of a move, as PGN writes it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "chess/position.h"
#include "chess/types.h"

namespace qx::chess {

// The SAN of a legal move of the side to move, with "+" or "#".
std::string San(const Position& position, Move move);

// The legal move a SAN names; "+", "#", "!" and "?" at its end are
// optional. nullopt when no legal move has that SAN.
std::optional<Move> MoveFromSan(const Position& position, std::string_view san);

}  // namespace qx::chess
