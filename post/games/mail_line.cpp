// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/games/mail_line.h"

#include "platform/cp437.h"
#include "post/games/date_text.h"
#include "post/games/game_outcome.h"
#include "post/mail/charset.h"

namespace qx::post {
namespace {

// Builds the list line of a stored mail from its id, date, sender and content. Sender and What
// return UTF-8, and MailLine converts the joined line to code page 437 once at the end.
std::string Sender(const MailHeaders& headers) {
  if (headers.from_name.empty()) return headers.from_address;
  if (headers.from_address.empty()) return headers.from_name;
  return headers.from_name + " <" + headers.from_address + ">";
}

std::string What(const StoreEntry& entry) {
  switch (entry.kind) {
    case MailKind::kGame: {
      std::string text = "Zug " + std::to_string(entry.game.turn);
      const chess::Outcome outcome = OutcomeOfTurns(entry.game.turns);
      // A finished game has no side to move, so the outcome replaces it; it goes back to UTF-8
      // here because MailLine converts the whole line.
      if (outcome != chess::Outcome::kOpen)
        return text + ", " + Cp437ToUtf8(OutcomeText(outcome));
      if (entry.game.to_move == Side::kWhite) text += ", Weiß am Zug";
      if (entry.game.to_move == Side::kBlack) text += ", Schwarz am Zug";
      return text;
    }
    case MailKind::kInvitation:
      return "Einladung";
    case MailKind::kPlain:
      break;
  }
  return entry.headers.subject;
}

}  // namespace

std::string MailLine(const StoreEntry& entry) {
  std::string id = std::to_string(entry.id);
  // Pads to four places, so 12 becomes "  12"; longer ids are not cut.
  if (id.size() < 4) id.insert(0, 4 - id.size(), ' ');
  return Utf8ToCp437(id + "  " + DateText(entry.headers.date_s) + "  " +
                     Sender(entry.headers) + "  " + What(entry));
}

}  // namespace qx::post
