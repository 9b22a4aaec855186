// The game reply left for CrossPoint: CrossPointDir + "Autoexec\chess" + N +
// ".msd", with the DatFile block of the game.
#pragma once

#include <string>

#include "controller/controller.h"

namespace qx {

// The path of this game's reply file. Once a Send has fixed ReplyNumber it is
// "Autoexec\chess" + ReplyNumber + ".msd"; before that N is the first number
// from GameSerial on whose file is not waiting in the Autoexec directory, so
// an unsent reply of another game (from an earlier run) is never replaced.
std::string ReplyPath(const Controller& run);

// "Quorax 1.0 Datfile, Zug 1" for an opening move (SendMode 1), else the
// new turn number of the continuing block.
std::string ReplySubject(const GameState& game);

// Writes the reply file whole: the header lines for OpponentAddress, then
// the block of the writer SendMode selects (1 opening move, 2 continuing
// game). The first Send of a game fixes ReplyNumber, so every later Send of
// the same game rewrites the same file with the same bytes. The file appears
// complete or not at all; a failure ends the program with its run-time error
// (76 for a missing directory). SendMode must be 1 or 2.
void WriteReplyMail(Controller& run);

}  // namespace qx
