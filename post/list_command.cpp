// SPDX-License-Identifier: GPL-3.0-or-later
#include <climits>
#include <map>

#include "platform/console.h"
#include "post/commands.h"
#include "post/drive_games.h"
#include "post/game_number.h"
#include "post/game_text.h"
#include "post/imap_words.h"
#include "post/mail_line.h"
#include "post/post_error.h"
#include "post/screen/mail_actions.h"
#include "post/step.h"
#include "post/store.h"

namespace qx::post {
namespace {

// The list, game and show commands of the mail store, each opening it for reading and printing to
// the console. Listing and single game both go through here, so both number the games from the
// same freshly indexed book; showing one mail needs only its entry in the store. A step that fails
// leaves by exception, so a command that returns gives 0.
GameBook LoadBook(MailStore& store) {
  // A fetch that was killed left mails the index did not know yet.
  store.RefreshIndex();
  return InStep("Antworten", [&] { return LoadGameBook(store.entries()); });
}

}  // namespace

int ListCommand(const PostConfig&) {
  MailStore store =
      InStep("Postablage", [] { return MailStore::OpenToRead(); });
  const GameBook book = LoadBook(store);
  int number = 0;
  for (const GameLine& game : book.games)
    ConsoleLine(GameListLine(++number, game));
  if (!book.games.empty()) ConsoleLine("");
  // Keyed by mail id, so that remarks from the book's problems and from the store notes meet in
  // one text. The first gets "  ! " before it and later ones "; ": "a" and "b" give "  ! a; b".
  std::map<int, std::string> reasons;
  for (const MailCheck& check : book.problems) {
    std::string& reason = reasons[check.mail_id];
    reason += (reason.empty() ? "  ! " : "; ") + check.reason;
  }
  for (const auto& [id, note] : StoreNotes(store.entries())) {
    std::string& reason = reasons[id];
    reason += (reason.empty() ? "  ! " : "; ") + note;
  }
  for (const StoreEntry& entry : store.entries()) {
    auto reason = reasons.find(entry.id);
    ConsoleLine(MailLine(entry) +
                (reason != reasons.end() ? reason->second : ""));
  }
  return 0;
}

int GameCommand(const PostConfig&, const std::string& number) {
  MailStore store =
      InStep("Postablage", [] { return MailStore::OpenToRead(); });
  const GameBook book = LoadBook(store);
  // Counted from 1, as the list prints it, hence games[n - 1]; n must lie within the book.
  const int n = GameNumber(book, number);
  for (const std::string& line : GameDetailLines(n, book.games[n - 1]))
    ConsoleLine(line);
  return 0;
}

int ShowCommand(const PostConfig& config, const std::string& number) {
  // Only the id leaves this step; the store is gone before the mail text is fetched.
  const int id = InStep("Postablage", [&] {
    MailStore store = MailStore::OpenToRead();
    // Text that gives no number is looked up as 0. The INT_MAX test must precede the cast:
    // 4294967297 would become 1 in a 32-bit int and show another mail.
    const uint64_t wanted = ImapNumber(number).value_or(0);
    if (wanted > INT_MAX || store.Find(static_cast<int>(wanted)) == nullptr) {
      throw PostError("Postablage",
                      "keine Mail Nr. " + number + " (qxpost list zeigt alle)");
    }
    return static_cast<int>(wanted);
  });
  const std::vector<std::string> lines =
      InStep("Mail", [&] { return StoredMailText(config.imap, id); });
  for (const std::string& line : lines) ConsoleLine(line);
  return 0;
}

}  // namespace qx::post
