// SPDX-License-Identifier: GPL-3.0-or-later
// A game of the mails as PGN: the Seven Tag Roster, the moves in SAN with
// each short message as a comment, an illegal move as a closing comment.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "chess/game_replay.h"
#include "common/line_list.h"

namespace qx::pgn {

struct PgnGame {
  std::string site = "?";
  std::string date = "????.??.??";  // PGN form, "1998.03.14"
  std::string white = "?";          // the players' addresses
  std::string black = "?";
  LineList move_lines;                  // as ReadMoveLines keeps them
  std::map<int, std::string> messages;  // short message by turn number
};

// The PGN text as lines (code page 437) in the export form: the Seven Tag
// Roster and Mode "EM", an empty line, the move text in lines of at most 79
// characters of which none starts with "%", an empty line. The result is
// 1-0 or 0-1 after a mate, 1/2-1/2 after a stalemate, otherwise "*".
std::vector<std::string> PgnLines(const PgnGame& game);

// How the game of a move list (as ReadMoveLines keeps it) stands: the
// outcome behind the PGN result.
chess::Outcome MoveListOutcome(const LineList& move_lines);

// The FEN of the position after the last legal move of the game.
std::string FinalFen(const PgnGame& game);

}  // namespace qx::pgn
