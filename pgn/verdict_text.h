// Why a move in a game record is not a chess move, as German text (code
// page 437).
#pragma once

#include <string>

#include "chess/game_replay.h"
#include "chess/move_judgement.h"

namespace qx::pgn {

// "der eigene König stünde im Schach" and so on; empty for kLegal.
std::string VerdictText(chess::Verdict verdict);

// The reason for a turn the replay stopped at.
std::string TurnFaultText(const chess::IllegalTurn& turn);

}  // namespace qx::pgn
