// SPDX-License-Identifier: GPL-3.0-or-later
// The game reply left for CrossPoint: CrossPointDir + "Autoexec\chess" + N +
// ".msd", with the DatFile block of the game.
#pragma once

#include <string>

#include "controller/controller.h"

namespace qx {

// "Quorax 1.0 Datfile, Zug 1" for an opening move (SendMode kOpening), else
// the new turn number of the continuing block.
std::string ReplySubject(const GameState& game);

// Writes the reply file whole: the header lines for OpponentAddress, then
// the block of the writer SendMode selects (kOpening: the opening move,
// kContinuing: the continued game). The file appears complete or not at
// all. Which N it gets:
// - a later Send of the game rewrites the file of its first Send
//   (ReplyNumber), or writes it again when CrossPoint has taken it;
// - else a reply to the same recipient still waiting for the same turn of
//   the same continued game (the same move list before this turn, from an
//   earlier run on the same mail) is replaced, so one turn never leaves two
//   replies;
// - else the first N from GameSerial on whose name is free is claimed in
//   one step, so two runs sending at once never end in one file; a name
//   taken by anything (a file, a directory) is passed over.
// Any other waiting reply is never touched. Sets ReplyNumber. A failure
// throws RunError (76 missing directory, 70 not writable, 61 disk full) and
// changes nothing. SendMode must not be kNone.
void WriteReplyMail(Controller& run);

}  // namespace qx
