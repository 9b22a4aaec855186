// SPDX-License-Identifier: GPL-3.0-or-later
// The DatFile block of a game mail as QUORAX reads it: its markers, its four
// header lines and its move list of "#" lines and record line pairs. The
// writers of a reply's block are in block_writer.h.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/line_list.h"
#include "common/text_reader.h"
#include "formats/side.h"

namespace qx {

inline constexpr const char* kDatFileBegin = "*** QUORAX DatFile Begin ***";
inline constexpr const char* kDatFileEnd = "***  QUORAX DatFile End  ***";

// Reads whole lines until one equals the begin line (true; the reader
// stands on the line after it) or the text ends (false).
bool FindDataBlock(TextReader& reader);

// The four lines after the begin line, as the sender wrote them.
struct BlockHeader {
  int announcement = 0;       // 0 none, 1 check, 2 mate, or another number
  std::string short_message;  // the whole line
  std::string address;        // the sender's, the whole line
  int colour = 0;             // the sender's: 1, 2, or another number sent
};

// Reads the header in its order: the announcement and the colour as numbers
// (only a whole value counts; a fraction, or one no int holds, is 0), the
// message and the address as whole lines. End of file: 62, with the fields
// read before it filled in.
void ReadBlockHeader(TextReader& reader, BlockHeader& header);

// True when the slot number is one of the slots 0..65 a record may name:
// the squares 1..64, 0 the capture bin, 65 the promotion reserve.
inline bool IsSlot(int slot) { return slot >= 0 && slot <= 65; }

// The slot a record number of the move list names ("57", or the digits after
// the "*" / "**" of a from-line), or -1 when it is outside 0..65. Numbers
// are read as the text-to-number conversion reads them and rounded half to
// even.
int RecordSlot(std::string_view text);

// One record of the move list as its two lines read: the colour of the
// piece that made it (Black for a from-line beginning "**", else White)
// and its slots by RecordSlot, -1 for a number outside 0..65.
struct FileRecord {
  Side colour = Side::kWhite;
  int from = -1;
  int to = -1;
};
FileRecord ParseRecord(std::string_view from_line, std::string_view to_line);

// Is told of each record of a move list as it is read.
using RecordSink = std::function<void(const FileRecord&)>;

// What becomes of a from-line that the end line cuts off: it is no record.
enum class CutFromLine {
  kDropped,  // QUORAX's: a reply never carries an end line in its move list
  kKept,     // a summary's: the lines as the block lists them
};

// The move list up to a line beginning with "***" or the end of the file.
// Every non-empty item is appended to `lines`; each record (from-line and
// to-line) goes to `on_record`, when given, right after its to-line is
// appended. Empty lines are skipped. An item holding line ends or commas
// (only a quoted one can) counts as the lines between them, so every entry
// is one line that reads back as itself. End of file right after a
// from-line: 62; more than two million lines: 7.
void ReadMoveLines(TextReader& reader, LineList& lines,
                   const RecordSink& on_record = nullptr,
                   CutFromLine cut = CutFromLine::kDropped);

// A whole block: its header and its move list.
struct GameBlock {
  BlockHeader header;
  LineList move_lines;
};

// The first block of a text (code page 437, lines ending in CR LF or LF),
// as QUORAX reads it from a mail; nullopt without a begin line. End of file
// inside the header or right after a from-line: 62.
std::optional<GameBlock> ReadGameBlock(std::string_view text);

// The lines as the text of a file that ends each in CR LF: what QUORAX reads
// of a mail's decoded lines or of a reply's text.
std::string TextOfLines(const std::vector<std::string>& lines);

}  // namespace qx
