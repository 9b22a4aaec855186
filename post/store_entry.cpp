// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/store_entry.h"

#include <glib.h>

#include "post/mail_decode.h"

namespace qx::post {

// Builds the index entry for one raw mail: the decoder supplies headers and kind, and only a game
// mail gets a summary.
StoreEntry DescribeMail(std::string_view raw) {
  DecodedMail mail = DecodeMail(raw);
  StoreEntry entry;
  entry.size = static_cast<long long>(raw.size());
  entry.headers = std::move(mail.headers);
  entry.kind = mail.kind;
  if (mail.kind == MailKind::kGame) entry.game = SummariseGame(mail.body_lines);
  // mail.headers has been moved from by now, so the key is built from the entry's own copy.
  if (!entry.headers.message_id.empty()) {
    entry.key = "<" + entry.headers.message_id + ">";
  } else {
    // GLib allocates the hex digest; it is copied into the key and then freed.
    gchar* hash = g_compute_checksum_for_data(
        G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(raw.data()),
        raw.size());
    entry.key = std::string("sha256:") + hash;
    g_free(hash);
  }
  return entry;
}

}  // namespace qx::post
