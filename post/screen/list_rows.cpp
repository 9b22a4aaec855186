// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/screen/list_rows.h"
#include "post/plans/plan_file.h"

#include <algorithm>
#include <map>

#include "post/games/date_text.h"
#include "post/games/duration_text.h"
#include "post/games/game_outcome.h"
#include "post/games/game_text.h"
#include "post/mail/charset.h"
#include "post/mail/local_date.h"

namespace qx::post {
namespace {

// Builds the rows of the list from the stored mails and the game book. BuildListRows first
// collects the reasons why mails do not fit, then marks the mails that belong to games, and writes
// the games followed by the remaining mails. GameRow and MailRow lay out their columns with Fit,
// which counts bytes. Header text therefore goes through Utf8ToCp437 before it is fitted, so that
// one byte is one column.
std::string Sender(const MailHeaders& headers) {
  return Utf8ToCp437(headers.from_name.empty() ? headers.from_address
                                               : headers.from_name);
}

std::string FullSender(const MailHeaders& headers) {
  if (headers.from_name.empty()) return Utf8ToCp437(headers.from_address);
  return Utf8ToCp437(headers.from_name + " <" + headers.from_address + ">");
}

// The leading blank keeps the cursor column free, as in " Partien (3)". The row keeps the defaults
// of no mail and no game.
ListRow Heading(const std::string& title, size_t count) {
  ListRow row;
  row.kind = RowKind::kHeading;
  row.style = RowStyle::kHeading;
  row.text = Fit(" " + title + " (" + std::to_string(count) + ")", 80);
  return row;
}

std::string GameMailWhat(const StoreEntry& mail) {
  std::string text = "Zug " + std::to_string(mail.game.turn);
  const chess::Outcome outcome = OutcomeOfTurns(mail.game.turns);
  // A finished game shows its outcome in place of the side to move.
  if (outcome != chess::Outcome::kOpen)
    return text + ", " + OutcomeText(outcome);
  // The literal is already code page 437, where E1 is the sharp s; this text is not converted
  // again.
  if (mail.game.to_move == Side::kWhite) text += ", Wei\xE1 am Zug";
  if (mail.game.to_move == Side::kBlack) text += ", Schwarz am Zug";
  return text;
}

//  col 1 cursor, 2 new mark, 3..18 date, 21..44 sender, 46..80 what
ListRow MailRow(const StoreEntry& mail, bool is_new,
                const std::string& problem) {
  ListRow row;
  row.kind = RowKind::kMail;
  row.mail_id = mail.id;
  row.is_new = is_new;
  row.problem = problem;
  std::string what;
  switch (mail.kind) {
    case MailKind::kInvitation:
      row.style = RowStyle::kInvitation;
      what = "Einladung: " + Utf8ToCp437(mail.headers.subject);
      break;
    case MailKind::kGame:
      row.style = RowStyle::kGameMail;
      what = GameMailWhat(mail);
      break;
    case MailKind::kPlain:
      row.style = RowStyle::kPlain;
      what = Utf8ToCp437(mail.headers.subject);
      break;
  }
  // Runs after the switch because a problem overrides the style and text chosen by kind.
  if (!problem.empty()) {
    row.style = RowStyle::kProblem;
    what = "! " + problem;
  }
  // The widths add up to the full row: 1 + 1 + 16 + 2 + 24 + 1 + 35 = 80. Changing one field means
  // changing another and the column list above.
  row.text = std::string(" ") + (is_new ? "*" : " ") +
             Fit(DateText(mail.headers.date_s), 16) + "  " +
             Fit(Sender(mail.headers), 24) + " " + Fit(what, 35);
  row.detail =
      Fit("Nr. " + std::to_string(mail.id) + "  " + FullSender(mail.headers) +
              ": " + Utf8ToCp437(mail.headers.subject),
          80);
  // The row leaves 33 columns for the reason after "! ", so the detail line drops sender and
  // subject to show more of it.
  if (!problem.empty())
    row.detail = Fit("Nr. " + std::to_string(mail.id) + ": " + problem, 80);
  return row;
}

// "seit 3 T 4 Std", without "seit" when that does not fit.
std::string Waiting(long long seconds) {
  const std::string duration = DurationText(seconds);
  // 5 is the length of "seit " and 16 the width of the last column in GameRow. "3 T 4 Std" has 9
  // characters and makes 14, so it keeps the word; a duration of 12 would make 17 and loses it.
  return duration.size() + 5 <= 16 ? "seit " + duration : duration;
}

//  col 1 cursor, 2 new mark, 3..28 opponent, 30..36 turn, 38..52 whose move
//  or how the game ended, 54..63 date of the last mail, 65..80 how long the
//  side to move has had it (blank for a game that is over)
ListRow GameRow(const GameLine& game, int index, bool is_new) {
  ListRow row;
  row.kind = RowKind::kGame;
  // An index into the book's games, not a copy, so the rows must be built again whenever the book
  // changes.
  row.game = index;
  row.opponent = game.opponent;
  row.mail_id = game.latest_mail_id;
  row.is_new = is_new;
  row.style = game.user_to_move ? RowStyle::kUserToMove : RowStyle::kPlain;
  const std::string opponent = Utf8ToCp437(
      game.opponent_name.empty() ? game.opponent : game.opponent_name);
  const bool open = game.outcome == chess::Outcome::kOpen;
  // Again 80 columns: 1 + 1 + 26 + 1 + 7 + 1 + 15 + 1 + 10 + 1 + 16.
  row.text = std::string(" ") + (is_new ? "*" : " ") + Fit(opponent, 26) + " " +
             Fit("Zug " + std::to_string(game.turn), 7) + " " +
             Fit(GameStateText(game), 15) + " " +
             Fit(LocalDate(game.last_time_s, DateForm::kDay), 10) + " " +
             Fit(open ? Waiting(game.waiting_s) : "", 16);
  // A turn answered from the game's plan says so first.
  const std::string planned = PlannedAnswerNote(game.opponent, game.turn);
  // The note is joined unconverted because it is kept in code page 437, unlike the opponent's
  // address. Standing before the times, it is the last to be cut when the line is too long.
  row.detail =
      Fit(Utf8ToCp437(game.opponent) + (planned.empty() ? "" : "  " + planned) +
              "  Bedenkzeit: Sie " + DurationText(game.user_used_s) +
              ", Gegner " + DurationText(game.opponent_used_s),
          80);
  return row;
}

}  // namespace

std::string Fit(std::string_view text, size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

std::vector<ListRow> BuildListRows(const ListInput& input) {
  static const std::vector<StoreEntry> kNoMails;
  static const GameBook kNoBook;
  const std::vector<StoreEntry>& mails =
      input.mails != nullptr ? *input.mails : kNoMails;
  const GameBook& book = input.book != nullptr ? *input.book : kNoBook;

  std::map<int, std::string> problems;
  for (const MailCheck& check : book.problems) {
    // A mail may have several reasons; "A" and "B" become "A; B". The subscript starts a new mail
    // with an empty string.
    std::string& reason = problems[check.mail_id];
    reason += (reason.empty() ? "" : "; ") + check.reason;
  }
  std::set<int> in_games;
  for (const GameLine& game : book.games) {
    for (const GameTurn& turn : game.turns) {
      // A mail with a problem is left out here even when a game lists it as a turn, which makes it
      // show up among the mails with its reason.
      if (turn.mail_id != 0 && problems.count(turn.mail_id) == 0)
        in_games.insert(turn.mail_id);
    }
  }

  std::vector<ListRow> rows;
  rows.push_back(Heading("Partien", book.games.size()));
  for (size_t i = 0; i < book.games.size(); ++i) {
    const GameLine& game = book.games[i];
    bool is_new = false;
    for (const GameTurn& turn : game.turns)
      is_new = is_new || input.new_ids.count(turn.mail_id) != 0;
    rows.push_back(GameRow(game, static_cast<int>(i), is_new));
  }

  // Pointers into `mails`, so sorting moves no entries; they stay valid because the list is not
  // changed here.
  std::vector<const StoreEntry*> others;
  for (const StoreEntry& mail : mails) {
    if (in_games.count(mail.id) == 0) others.push_back(&mail);
  }
  // Equal dates fall back to the higher number first. std::sort is not stable, so without this the
  // order of such mails would not be defined.
  std::sort(others.begin(), others.end(),
            [](const StoreEntry* a, const StoreEntry* b) {
              if (a->headers.date_s != b->headers.date_s)
                return a->headers.date_s > b->headers.date_s;
              return a->id > b->id;
            });
  // Added after the selection, since the heading shows how many mails remain once those of the
  // games are taken out.
  rows.push_back(Heading("Mails", others.size()));
  for (const StoreEntry* mail : others) {
    auto problem = problems.find(mail->id);
    rows.push_back(
        MailRow(*mail, input.new_ids.count(mail->id) != 0,
                problem != problems.end() ? problem->second : std::string()));
  }
  return rows;
}

}  // namespace qx::post
