// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/games/thread_parent.h"

#include <glib.h>

#include "post/mail/game_mail.h"

namespace qx::post {

// Walks the received mails once and keeps a pointer to the best match so far, whose message id and
// references make the result. A mail without a message id is passed over, as a reply could not
// name it; addresses are compared without regard to ASCII case.
std::optional<ThreadParent> FindThreadParent(
    const std::vector<StoreEntry>& received, const std::string& recipient,
    const std::vector<std::string>& lines) {
  if (ClassifyLines(lines) != MailKind::kGame) return std::nullopt;
  const int turn = SummariseGame(lines).turn;
  const StoreEntry* best = nullptr;
  for (const StoreEntry& entry : received) {
    if (entry.headers.message_id.empty() ||
        g_ascii_strcasecmp(entry.headers.from_address.c_str(),
                           recipient.c_str()) != 0) {
      continue;
    }
    // A reply of turn 5 looks for a game mail of turn 4. A turn of 1 or less has no game mail
    // before it, hence the invitation.
    const bool answers = turn <= 1 ? entry.kind == MailKind::kInvitation
                                   : entry.kind == MailKind::kGame &&
                                         entry.game.turn == turn - 1;
    if (!answers) continue;
    // The latest by date; of equal dates the one fetched last.
    if (best == nullptr || entry.headers.date_s >= best->headers.date_s)
      best = &entry;
  }
  if (best == nullptr) return std::nullopt;
  return ThreadParent{best->headers.message_id, best->headers.references};
}

}  // namespace qx::post
