// SPDX-License-Identifier: GPL-3.0-or-later
// The block a reply carries, as lines: the opening move of a new game, or
// the old move list of a game continued with the sender's turn. Squares are
// record squares.
#pragma once

#include <string>
#include <vector>

#include "common/line_list.h"
#include "formats/game_block.h"
#include "formats/side.h"

namespace qx {

// A record (from, to) of slots; a from-slot of 0 is no record.
struct SlotRecord {
  int from = 0;
  int to = 0;
};

// The records of one turn in the order the block writes them.
struct TurnRecords {
  SlotRecord capture;  // the taken piece to the capture bin 0
  SlotRecord move;     // always written
  SlotRecord extra;    // the castling rook, or the queen from 65
};

// "#" + turn, then the capture (with the prefix of the side that did not
// move: "**" when White moved, else "*"), the move and the extra record
// (with the mover's: "**" for Black, else "*").
void AppendTurnLines(std::vector<std::string>& lines, Side mover, int turn,
                     const TurnRecords& records);

// The block of the first move of a game: the header (its colour as given),
// "#1", the move, the end line and one empty line.
std::vector<std::string> OpeningBlockLines(const BlockHeader& header,
                                           const SlotRecord& move);

// The block continuing a game: the header, every line of the old move list
// unchanged, the sender's turn (by the header's colour) with the next turn
// number, the end line.
std::vector<std::string> ContinuingBlockLines(const BlockHeader& header,
                                              const LineList& move_lines,
                                              const TurnRecords& turn);

}  // namespace qx
