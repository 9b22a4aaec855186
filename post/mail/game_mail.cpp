// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/mail/game_mail.h"

#include "platform/cp437.h"
#include "post/mail/text_lines.h"

namespace qx::post {
namespace {

bool HasInvitationItem(std::string_view line) {
  while (true) {
    size_t comma = line.find(',');
    if (TrimBlanks(line.substr(0, comma)) == kInvitationMarker) return true;
    if (comma == std::string_view::npos) return false;
    line.remove_prefix(comma + 1);
  }
}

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

bool IsBlockBegin(std::string_view line) { return line == kBlockBegin; }

MailKind ClassifyLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (HasInvitationItem(line)) return MailKind::kInvitation;
  }
  for (const std::string& line : lines) {
    if (IsBlockBegin(line)) return MailKind::kGame;
  }
  return MailKind::kPlain;
}

GameSummary SummariseGame(const std::vector<std::string>& lines) {
  GameSummary summary;
  size_t i = 0;
  while (i < lines.size() && !IsBlockBegin(lines[i])) ++i;
  if (i == lines.size()) return summary;
  // Announcement, message, address, then the sender's colour.
  const size_t address_line = i + 3;
  if (address_line < lines.size()) {
    summary.address = Cp437ToUtf8(Printable(TrimBlanks(lines[address_line])));
  }
  const size_t colour_line = i + 4;
  if (colour_line < lines.size()) {
    std::string_view colour = TrimBlanks(lines[colour_line]);
    if (colour == "1") summary.to_move = Side::kBlack;
    if (colour == "2") summary.to_move = Side::kWhite;
  }
  for (size_t j = colour_line + 1; j < lines.size(); ++j) {
    std::string_view line = TrimBlanks(lines[j]);
    if (line.substr(0, 3) == "***") break;
    if (!line.empty() && line[0] == '#') {
      ++summary.turn;
      summary.turns.push_back(Printable(line));
    } else if (!summary.turns.empty()) {
      summary.turns.back() += ' ' + Printable(line);
    }
  }
  return summary;
}

}  // namespace qx::post
