// SPDX-License-Identifier: GPL-3.0-or-later
// Why a move or a turn of the move list breaks the rules of chess, as the
// German sentence (code page 437) that QUORAX shows and the PGN export
// writes as its comment.
#pragma once

#include <string>

#include "chess/game_replay.h"
#include "chess/move_judgement.h"

namespace qx {

// Whose move a reason speaks of: "Ihr König", "Sein König", or, where the
// text names the side itself (a PGN comment), "Der eigene König".
enum class Mover { kUser, kOpponent, kNamedSide };

// Why the move is not allowed, as a sentence without the "Achtung: " in
// front; empty for a legal move.
std::string VerdictReason(chess::Verdict verdict, Mover mover);

// Why a turn of a move list breaks the rules, as a sentence.
std::string TurnFaultReason(const chess::IllegalTurn& turn, Mover mover);

}  // namespace qx
