// SPDX-License-Identifier: GPL-3.0-or-later
// The DatFile block of a game mail: the reader of a received block and the
// two writers of the reply's block (opening move, continuing game), as lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/text_reader.h"
#include "controller/game_state.h"

namespace qx {

inline constexpr const char* kDatFileBegin = "*** QUORAX DatFile Begin ***";
inline constexpr const char* kDatFileEnd = "***  QUORAX DatFile End  ***";

// The slot a record number of the move list names ("57", or the digits after
// the "*" / "**" of a from-line), or -1 when it is outside 0..65.
int RecordSlot(std::string_view text);

// One record of the move list as its two lines read: the colour of the
// piece that made it (2 Black for a from-line beginning "**", else 1 White)
// and its slots by RecordSlot, -1 for a number outside 0..65.
struct FileRecord {
  int colour = 1;
  int from = -1;
  int to = -1;
};
FileRecord ParseRecord(std::string_view from_line, std::string_view to_line);

// The four header lines after the begin line: Announcement, ShortMessage,
// OpponentAddress (the sender's address) and the sender's colour. A sender
// of 1 or 2 gives the user the other colour and its starting position; any
// other value stays in PlayerSide and sets nothing up. End of file: 62.
void ReadRecordHeader(TextReader& reader, GameState& game);

// The move list up to a line beginning with "***" or the end of the file.
// Every non-empty item is appended to MoveLines; each record (from-line and
// to-line) is applied to the tables by its colour. Empty lines are skipped.
// An item holding line ends or commas (only a quoted one can) counts as the
// lines between them, so every entry of MoveLines is one line that reads
// back as itself. End of file right after a from-line: 62; more than two
// million lines: 7.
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
