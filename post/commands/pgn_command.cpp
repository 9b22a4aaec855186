// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <optional>

#include "common/config.h"
#include "common/text_lines.h"
#include "pgn/mail_game.h"
#include "pgn/pgn_export.h"
#include "platform/console.h"
#include "platform/host_file.h"
#include "post/commands/commands.h"
#include "post/games/date_text.h"
#include "post/games/drive_games.h"
#include "post/games/game_number.h"
#include "post/games/sent_replies.h"
#include "post/mail/mail_decode.h"
#include "post/mail/text_copy.h"
#include "post/post_error.h"
#include "post/step.h"
#include "post/store/store.h"

namespace qx::post {
namespace {

// The user's address and replies from C:\Quorax.cfg's CrossPoint
// directory; none without the configuration.
struct UserSide {
  std::string address;
  std::vector<SentReply> replies;
};

UserSide ReadUserSide() {
  UserSide user;
  try {
    const Config config = ReadConfig(ConfigReader::kQuorax);
    user.address = config.own_address;
    user.replies = ReadUserReplies(config.crosspoint_dir);
  } catch (const RunError& error) {
    if (error.number() != ErrorNo::kFileNotFound &&
        error.number() != ErrorNo::kPathNotFound)
      throw;
  }
  return user;
}

}  // namespace

int PgnCommand(const PostConfig&, const std::string& number) {
  MailStore store =
      InStep("Postablage", [] { return MailStore::OpenToRead(); });
  const GameBook book =
      InStep("Antworten", [&] { return LoadGameBook(store.entries()); });
  const int n = GameNumber(book, number);
  const GameLine& game = book.games[n - 1];
  const UserSide user = InStep("Antworten", ReadUserSide);

  // Every mail of the game either way: the one with the longest move list
  // gives the moves, each gives the short message of its turn.
  std::vector<pgn::MailGame> mails;
  long long first_s = 0;
  for (const GameTurn& turn : game.turns) {
    if (turn.time_s > 0 && (first_s == 0 || turn.time_s < first_s)) {
      first_s = turn.time_s;
    }
    if (turn.mail_id == 0) continue;
    const std::string raw = InStep("Postablage", [&] {
      return ReadHostFile(store.MailPath(turn.mail_id));
    });
    const auto mail = InStep("Mail " + std::to_string(turn.mail_id), [&] {
      return pgn::ReadMailGame(TextCopyText(DecodeMail(raw)));
    });
    if (mail) mails.push_back(*mail);
  }
  for (const SentReply& reply : user.replies) {
    if (AsciiLower(reply.recipient) != AsciiLower(game.opponent)) continue;
    const auto mail = InStep("Antwort " + reply.file_name, [&] {
      return pgn::ReadReplyGame(reply.recipient, reply.lines);
    });
    if (mail) mails.push_back(*mail);
  }
  if (mails.empty()) {
    throw PostError("Spiele", "Spiel Nr. " + number + " hat keine Spiel-Mail");
  }
  const pgn::MailGame& latest = *std::max_element(
      mails.begin(), mails.end(), [](const auto& a, const auto& b) {
        return a.move_lines.size() < b.move_lines.size();
      });
  pgn::MailGame base = latest;
  if (base.recipient.empty()) {
    base.recipient = AsciiLower(base.sender) == AsciiLower(game.opponent)
                         ? user.address
                         : game.opponent;
  }
  pgn::PgnGame pgn = pgn::PgnGameOf(base);
  const std::string date = pgn::PgnDate(DateText(first_s));
  if (!date.empty()) pgn.date = date;
  for (const pgn::MailGame& mail : mails) {
    if (mail.turn > 0) pgn.messages[mail.turn] = mail.message;
  }
  for (const std::string& line : pgn::PgnLines(pgn)) DataLine(line);
  return 0;
}

}  // namespace qx::post
