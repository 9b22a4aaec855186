// SPDX-License-Identifier: GPL-3.0-or-later
// The lines "qxpost list" and "qxpost game" show for a game, code page 437.
#pragma once

#include <string>
#include <vector>

#include "post/games/game_book.h"

namespace qx::post {

// Whose move it is, "Sie sind am Zug" or "Gegner am Zug", or how the game
// ended: "Matt, 1-0", "Matt, 0-1", "Patt, ½-½".
std::string GameStateText(const GameLine& game);

// "Spiel 1  Karin Schwarz <k@example.org>  Zug 4  Sie sind am Zug
// 14.03.1998 19:42  seit 3 T 4 Std  Sie 1 T 2 Std, Gegner 4 T" (one line):
// number, opponent, latest turn, its state, the last mail's date, how long
// the player to move has had it (not for a game that is over), and each
// side's time used.
std::string GameListLine(int number, const GameLine& game);

// The game's line, then one line per turn ("Zug  3  Gegner  14.03.1998
// 19:42  Bedenkzeit 2 T 1 Std  Mail 7"; a gap where turns are missing).
std::vector<std::string> GameDetailLines(int number, const GameLine& game);

}  // namespace qx::post
