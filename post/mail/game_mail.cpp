// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/mail/game_mail.h"

#include "common/text_lines.h"
#include "formats/game_block.h"
#include "platform/cp437.h"
#include "platform/run_error.h"

namespace qx::post {
namespace {

// Control codes (none belong in a block line) become blanks, so the text
// can stand in one field of the store's index.
std::string Printable(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  }
  return out;
}

}  // namespace

GameSummary SummariseGame(const std::vector<std::string>& lines) {
  GameSummary summary;
  GameBlock block;
  try {
    TextReader reader = TextReader::FromBytes(TextOfLines(lines));
    if (!FindDataBlock(reader)) return summary;
    ReadBlockHeader(reader, block.header);
    ReadMoveLines(reader, block.move_lines, nullptr, CutFromLine::kKept);
  } catch (const RunError&) {
    // Cut off: what was read stands.
  }
  summary.address = Cp437ToUtf8(Printable(TrimBlanks(block.header.address)));
  summary.to_move = Opposite(SideOf(block.header.colour));
  for (const std::string_view line : block.move_lines) {
    if (line[0] == '#') {
      ++summary.turn;
      summary.turns.push_back(Printable(line));
    } else if (!summary.turns.empty()) {
      summary.turns.back() += ' ' + Printable(line);
    }
  }
  return summary;
}

}  // namespace qx::post
