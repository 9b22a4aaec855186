// SPDX-License-Identifier: GPL-3.0-or-later
#include "pgn/mail_game.h"

#include <array>
#include <cctype>

#include "common/text_reader.h"
#include "formats/game_block.h"
#include "formats/turn_list.h"

namespace qx::pgn {
namespace {

// Collects what a mail or a reply says about its game and maps it to the form the PGN export
// takes. ReadMailGame goes over the bytes twice, first for recipient and date in the header, then
// for the game block; ReadReplyGame gets the recipient from its caller and leaves the date
// unknown. Both use TakeBlock to move the block's contents into the MailGame. PgnGameOf then seats
// sender and recipient as White and Black.
std::string Lower(std::string_view text) {
  std::string lower;
  for (char c : text) {
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return lower;
}

std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return "";
  const size_t last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last + 1 - first));
}

// The address of a header value: the part in <...> if any, else the text
// before a "(".
std::string AddressOf(std::string_view value) {
  const size_t open = value.find('<');
  // Without a "<" this search starts at npos and finds nothing, so the text before "(" is used.
  const size_t close = value.find('>', open);
  if (open != std::string_view::npos && close != std::string_view::npos) {
    return Trimmed(value.substr(open + 1, close - open - 1));
  }
  return Trimmed(value.substr(0, value.find('(')));
}

bool Digits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::string TwoDigits(std::string_view text) {
  return text.size() == 1 ? "0" + std::string(text) : std::string(text);
}

// What the block says: the sender, its colour and message, the move list.
void TakeBlock(GameBlock block, MailGame& mail) {
  mail.sender_side = SideOf(block.header.colour);
  mail.sender = Trimmed(block.header.address);
  mail.message = std::move(block.header.short_message);
  // Must come before the next line, which moves the list away.
  mail.turn = LastTurnNumber(block.move_lines);
  mail.move_lines = std::move(block.move_lines);
}

}  // namespace

std::string PgnDate(std::string_view value) {
  // "Sa 14.03.1998, 19:42": the first word of the form d.m.yyyy.
  std::string words(value);
  for (char& c : words) {
    if (c == ',') c = ' ';
  }
  std::vector<std::string> parts;
  size_t at = 0;
  while (at < words.size()) {
    const size_t start = words.find_first_not_of(' ', at);
    if (start == std::string::npos) break;
    // The last word has no blank after it; min turns that npos into the end of the text.
    const size_t end = std::min(words.find(' ', start), words.size());
    parts.push_back(words.substr(start, end - start));
    at = end;
  }
  for (const std::string& part : parts) {
    const size_t dot1 = part.find('.');
    // Without a first dot, dot1 + 1 wraps round to 0; the check below rejects the word whatever
    // this search finds.
    const size_t dot2 = part.find('.', dot1 + 1);
    if (dot1 == std::string::npos || dot2 == std::string::npos) continue;
    const std::string day = part.substr(0, dot1);
    const std::string month = part.substr(dot1 + 1, dot2 - dot1 - 1);
    const std::string year = part.substr(dot2 + 1);
    if (Digits(day) && day.size() <= 2 && Digits(month) && month.size() <= 2 &&
        Digits(year) && year.size() == 4) {
      // Day and month are padded to two digits: "4.3.1998" gives "1998.03.04".
      return year + "." + TwoDigits(month) + "." + TwoDigits(day);
    }
  }
  // "Sat, 14 Mar 1998 19:42:00 +0100": day, month name, year.
  constexpr std::array<const char*, 12> kMonths = {"jan", "feb", "mar", "apr",
                                                   "may", "jun", "jul", "aug",
                                                   "sep", "oct", "nov", "dec"};
  // Any three neighbouring words may be the date, so a weekday in front needs no case of its own:
  // in "Sat 14 Mar 1998" i = 0 fails on "14" as a month and i = 1 matches. Writing i + 2 on the
  // left avoids an unsigned size() - 2, which would wrap with fewer than two words.
  for (size_t i = 0; i + 2 < parts.size(); ++i) {
    // Three letters decide, so "March" and "MAR" both match "mar".
    const std::string month_name = Lower(parts[i + 1]).substr(0, 3);
    for (size_t m = 0; m < kMonths.size(); ++m) {
      if (month_name != kMonths[m]) continue;
      if (Digits(parts[i]) && parts[i].size() <= 2 && Digits(parts[i + 2]) &&
          parts[i + 2].size() == 4) {
        return parts[i + 2] + "." + TwoDigits(std::to_string(m + 1)) + "." +
               TwoDigits(parts[i]);
      }
    }
  }
  return "";
}

std::optional<MailGame> ReadMailGame(std::string_view bytes) {
  MailGame mail;
  {
    // The header: the lines up to the first empty one.
    TextReader lines = TextReader::FromBytes(bytes);
    while (!lines.AtEnd()) {
      const std::string line = lines.ReadLine();
      // A line of blanks ends the header just like an empty one.
      if (Trimmed(line).empty()) break;
      const size_t colon = line.find(':');
      // A line without a colon is passed over and does not end the header.
      if (colon == std::string::npos) continue;
      const std::string key = Lower(Trimmed(line.substr(0, colon)));
      const std::string value = line.substr(colon + 1);
      if (key == "empf\x84nger" || key == "empfaenger" || key == "to") {
        // The last recipient line wins if there are several.
        mail.recipient = AddressOf(value);
      } else if (key == "datum" || key == "date") {
        const std::string date = PgnDate(value);
        if (!date.empty()) mail.date = date;
      }
    }
  }
  // The search gets all the bytes again, not just those after the header.
  std::optional<GameBlock> block = ReadGameBlock(bytes);
  if (!block) return std::nullopt;
  TakeBlock(std::move(*block), mail);
  return mail;
}

std::optional<MailGame> ReadReplyGame(const std::string& recipient,
                                      const std::vector<std::string>& text) {
  std::optional<GameBlock> block = ReadGameBlock(TextOfLines(text));
  if (!block) return std::nullopt;
  MailGame mail;
  mail.recipient = AddressOf(recipient);
  TakeBlock(std::move(*block), mail);
  return mail;
}

PgnGame PgnGameOf(const MailGame& mail) {
  PgnGame game;
  game.date = mail.date;
  const std::string sender = mail.sender.empty() ? "?" : mail.sender;
  const std::string recipient = mail.recipient.empty() ? "?" : mail.recipient;
  // Any side but Black, kNone included, makes the sender White.
  const bool black = mail.sender_side == Side::kBlack;
  game.white = black ? recipient : sender;
  game.black = black ? sender : recipient;
  game.move_lines = mail.move_lines;
  // Turn 0 means that no "#" line gave a usable number, so there is no turn to attach the message
  // to.
  if (mail.turn > 0) game.messages[mail.turn] = mail.message;
  return game;
}

}  // namespace qx::pgn
