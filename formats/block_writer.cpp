// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/block_writer.h"

#include "common/number_text.h"
#include "formats/turn_list.h"

namespace qx {

namespace {

// Turns a header and the records of a turn into the text lines of a reply's block. Both block
// functions start with the same header; the opening block then adds one fixed first turn, the
// continuing block the old move list and a turn built by AppendTurnLines. The lines carry no line
// ends of their own.
std::string Square(int square) { return NumberTrimmed(square); }

void AppendBlockHeader(std::vector<std::string>& lines,
                       const BlockHeader& header) {
  // ReadBlockHeader reads these fields by position, so their order must match it.
  lines.push_back(kDatFileBegin);
  lines.push_back(NumberLine(header.announcement));
  lines.push_back(header.short_message);
  lines.push_back(header.address);
  lines.push_back(NumberTrimmed(header.colour));
}

}  // namespace

void AppendTurnLines(std::vector<std::string>& lines, Side mover, int turn,
                     const TurnRecords& records) {
  // Black's third turn, taking on 28 from 12, gives "#3", "*28", "0", "**12", "28".
  const bool black = mover == Side::kBlack;
  const std::string own_prefix = black ? "**" : "*";
  const std::string opponent_prefix = black ? "*" : "**";
  auto append = [&](const std::string& prefix, const SlotRecord& record) {
    lines.push_back(prefix + Square(record.from));
    lines.push_back(Square(record.to));
  };

  lines.push_back("#" + NumberTrimmed(turn));
  if (records.capture.from != 0) append(opponent_prefix, records.capture);
  append(own_prefix, records.move);
  if (records.extra.from != 0) append(own_prefix, records.extra);
}

std::vector<std::string> OpeningBlockLines(const BlockHeader& header,
                                           const SlotRecord& move) {
  std::vector<std::string> lines;
  AppendBlockHeader(lines, header);
  lines.push_back("#1");
  // The single star marks a White piece, whatever colour the header holds.
  lines.push_back("*" + Square(move.from));
  lines.push_back(Square(move.to));
  lines.push_back(kDatFileEnd);
  lines.push_back("");
  return lines;
}

std::vector<std::string> ContinuingBlockLines(const BlockHeader& header,
                                              const LineList& move_lines,
                                              const TurnRecords& turn) {
  std::vector<std::string> lines;
  AppendBlockHeader(lines, header);
  // Eight covers the longest turn, one number line and three records of two lines, plus the end
  // line.
  lines.reserve(lines.size() + move_lines.size() + 8);
  for (const std::string_view line : move_lines) lines.emplace_back(line);
  AppendTurnLines(lines, SideOf(header.colour), NextTurnNumber(move_lines),
                  turn);
  lines.push_back(kDatFileEnd);
  return lines;
}

}  // namespace qx
