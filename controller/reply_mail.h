// The game reply left for CrossPoint: CrossPointDir + "Autoexec\chess" + N +
// ".msd", N the GameSerial, with the DatFile block of the game.
#pragma once

#include <string>

#include "controller/controller.h"

namespace qx {

// "Autoexec\chess" + GameSerial + ".msd" under CrossPointDir.
std::string ReplyPath(const Controller& run);

// "Quorax 1.0 Datfile, Zug 1" for an opening move (SendMode 1), else the
// new turn number of the continuing block.
std::string ReplySubject(const GameState& game);

// Writes the reply file whole, replacing an older one of the name: the
// header lines for OpponentAddress, then the block of the writer SendMode
// selects (1 opening move, 2 continuing game). The file appears complete or
// not at all; a failure ends the program with its run-time error (76 for a
// missing directory). The game state is not changed, so a second call writes
// the same bytes. SendMode must be 1 or 2.
void WriteReplyMail(const Controller& run);

}  // namespace qx
