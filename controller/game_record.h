// SPDX-License-Identifier: GPL-3.0-or-later
// The game block as QUORAX's game state holds it: the received block read
// into the tables, and the reply's block (opening move, continuing game)
// from the turn records. The block's form itself is formats/game_block.h.
#pragma once

#include <string>
#include <vector>

#include "common/text_reader.h"
#include "controller/game_state.h"
#include "formats/block_writer.h"
#include "formats/game_block.h"

namespace qx {

// The four header lines after the begin line: Announcement, ShortMessage,
// OpponentAddress (the sender's address) and the sender's colour. A sender
// of 1 or 2 gives the user the other colour and its starting position; any
// other value stays in PlayerSide and sets nothing up. End of file: 62.
void ReadRecordHeader(TextReader& reader, GameState& game);

// The move list into MoveLines (ReadMoveLines), each record applied to the
// tables by its colour as it is read. End of file right after a from-line:
// 62; more than two million lines: 7.
void ReadMoveList(TextReader& reader, GameState& game);

// The turn number the continuing writer adds: the "#" lines of MoveLines + 1.
int NextTurnNumber(const GameState& game);

// The user's turn as the continuing writer adds it: "#" + turn, the capture
// (opponent's colour), the move and the second record, in record squares.
// The turn records themselves are not changed.
void AppendTurnLines(std::vector<std::string>& lines, const GameState& game,
                     int turn);

// Lines of the block for the opening move of a game the user opened as White,
// ending with one empty line after the end line.
std::vector<std::string> OpeningRecordLines(const GameState& game,
                                            const std::string& own_address);

// Lines of the block continuing a loaded game: the old move list, then the
// new turn in record squares. The turn records themselves are not changed.
std::vector<std::string> ContinuingRecordLines(const GameState& game,
                                               const std::string& own_address);

}  // namespace qx
