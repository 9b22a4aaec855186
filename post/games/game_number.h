// SPDX-License-Identifier: GPL-3.0-or-later
// A game as the command line names it: its number in "qxpost list".
#pragma once

#include <string>

#include "post/games/game_book.h"

namespace qx::post {

// The number `number` names (1 for the first game of the book); throws
// PostError for anything but the number of a game the book holds.
int GameNumber(const GameBook& book, const std::string& number);

}  // namespace qx::post
