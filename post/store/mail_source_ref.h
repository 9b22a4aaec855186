// SPDX-License-Identifier: GPL-3.0-or-later
// Where a mail the store only lists is to be found when it is wanted whole:
// a UID of an IMAP folder, a Maildir's message file, or a stretch of an
// mbox. Kept in the store's index as one line of text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qx::post {

struct MailSourceRef {
  enum class Kind { kImap, kMaildir, kMbox };
  Kind kind = Kind::kImap;
  uint64_t uidvalidity = 0;  // IMAP
  uint64_t uid = 0;
  std::string folder;   // IMAP, UTF-8
  std::string path;     // the Maildir's message file or the mbox (host path)
  uint64_t offset = 0;  // mbox: the mail's bytes within the file
  uint64_t length = 0;
};

// "imap UIDVALIDITY UID FOLDER", "maildir PATH", "mbox OFFSET LENGTH PATH".
std::string SourceText(const MailSourceRef& ref);
// The reference a text of SourceText names; nullopt for any other text.
std::optional<MailSourceRef> ParseSourceText(std::string_view text);

}  // namespace qx::post
