// SPDX-License-Identifier: GPL-3.0-or-later
// "Alle Züge": stepping through the whole game on the board, forward and back.
#pragma once

#include "controller/controller.h"

namespace qx {

// Runs the replay bar until the user leaves it; changes the piece tables and
// the screen to the position where the user leaves.
void ReplayGame(Controller& run);

// The menu action around the replay: clears the message rows, saves the
// tables and turn records, replays, then restores the game's real position
// on the screen ("/TEMPCLEAR" then "/TEMP").
void ShowAllMoves(Controller& run);

}  // namespace qx
