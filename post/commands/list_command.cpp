// SPDX-License-Identifier: GPL-3.0-or-later
#include <climits>
#include <map>

#include "platform/console.h"
#include "post/commands/commands.h"
#include "post/games/drive_games.h"
#include "post/games/game_number.h"
#include "post/games/game_text.h"
#include "post/games/mail_line.h"
#include "post/post_error.h"
#include "post/screen/mail_actions.h"
#include "post/step.h"
#include "post/store/store.h"
#include "post/transport/imap_words.h"

namespace qx::post {
namespace {

// Every entry of the store, which is let go again: only the entries stay
// in memory.
std::vector<StoreEntry> ReadEntries() {
  return InStep("Postablage", [] {
    MailStore store = MailStore::OpenToRead();
    // A fetch that was killed left mails the index did not know yet.
    store.RefreshIndex();
    return store.entries();
  });
}

// ListCommand and GameCommand both build the book here from the same kind of entry list, so a
// number printed by the one can be looked up by the other.
GameBook LoadBook(const std::vector<StoreEntry>& entries) {
  return InStep("Antworten", [&] { return LoadGameBook(entries); });
}

}  // namespace

int ListCommand(const PostConfig&) {
  const std::vector<StoreEntry> entries = ReadEntries();
  const GameBook book = LoadBook(entries);
  int number = 0;
  for (const GameLine& game : book.games)
    ConsoleLine(GameListLine(++number, game));
  if (!book.games.empty()) ConsoleLine("");
  std::map<int, std::string> reasons;
  // A mail can have several reasons, gathered under its id: the first gets the "  ! " prefix,
  // later ones "; ". Two problems a and b and a note c give "  ! a; b; c" behind the mail's line.
  for (const MailCheck& check : book.problems) {
    std::string& reason = reasons[check.mail_id];
    reason += (reason.empty() ? "  ! " : "; ") + check.reason;
  }
  for (const auto& [id, note] : StoreNotes(entries)) {
    std::string& reason = reasons[id];
    reason += (reason.empty() ? "  ! " : "; ") + note;
  }
  for (const StoreEntry& entry : entries) {
    auto reason = reasons.find(entry.id);
    ConsoleLine(MailLine(entry) +
                (reason != reasons.end() ? reason->second : ""));
  }
  return 0;
}

int GameCommand(const PostConfig&, const std::string& number) {
  const GameBook book = LoadBook(ReadEntries());
  const int n = GameNumber(book, number);
  // Game numbers start at 1, as ListCommand prints them, while the vector starts at 0.
  for (const std::string& line : GameDetailLines(n, book.games[n - 1]))
    ConsoleLine(line);
  return 0;
}

int ShowCommand(const PostConfig& config, const std::string& number) {
  const int id = InStep("Postablage", [&] {
    MailStore store = MailStore::OpenToRead();
    const uint64_t wanted = ImapNumber(number).value_or(0);
    // Text that is no number is looked up as mail 0. The range test has to come before the cast:
    // with a 32-bit int, 4294967297 would become 1 and show another mail.
    if (wanted > INT_MAX || !store.Find(static_cast<int>(wanted))) {
      throw PostError("Postablage",
                      "keine Mail Nr. " + number + " (qxpost list zeigt alle)");
    }
    return static_cast<int>(wanted);
  });
  // The store opened for the check is closed by now; only the id is carried over.
  const std::vector<std::string> lines =
      InStep("Mail", [&] { return StoredMailText(config.imap, id); });
  for (const std::string& line : lines) ConsoleLine(line);
  return 0;
}

}  // namespace qx::post
