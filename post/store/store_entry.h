// SPDX-License-Identifier: GPL-3.0-or-later
// One mail of the post office's store as its index knows it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "post/mail/game_mail.h"
#include "post/mail/mail_headers.h"

namespace qx::post {

struct StoreEntry {
  int id = 0;          // the mail's number, also its file name "<id>.eml"
  long long size = 0;  // bytes of the stored file
  std::string key;     // what makes two fetched mails the same mail
  MailHeaders headers;
  MailKind kind = MailKind::kPlain;
  GameSummary game;  // for game mails
  // The full size of a mail over the size bound, of which only the header
  // is kept; 0 for a mail kept whole.
  long long unloaded_size = 0;
  // Where the mail is, for a mail the store only lists (no game mail: only
  // its header was read, and the index alone knows it); empty for a mail
  // whose file is in the store. See MailSourceRef.
  std::string source;

  bool ListedOnly() const { return !source.empty(); }
};

// The first header field of a mail kept as its header only.
inline constexpr std::string_view kUnloadedSizeField =
    "X-Qxpost-Unloaded-Size: ";

// What is kept of a mail too large to load: its header as the server sent
// it, after a field of the post office's own that names the full size.
std::string UnloadedMail(std::string_view header, uint64_t size);

// The header of a raw mail: up to and with its first empty line, at most the
// first megabyte.
std::string_view MailHeader(std::string_view raw);

// The SHA-256 of a mail's body (what follows the first empty line, without
// CRs and the line ends at its end), which the delivery does not change: two
// deliveries of one mail share it, a later mail that reuses the Message-ID
// does not.
std::string BodyHash(std::string_view raw);

// What the list says of stored mails beside their headers, by id (code page
// 437): "gleiche Message-ID wie Mail N" for a later mail that reuses one,
// and the size of a mail kept as its header only.
std::map<int, std::string> StoreNotes(const std::vector<StoreEntry>& entries);

// Decodes a raw mail into an entry (id 0). The key is "<" Message-ID ">",
// or for a mail without one "sha256:" and the hash of its bytes; the store
// adds the body's hash to the key of a later mail with the same Message-ID.
StoreEntry DescribeMail(std::string_view raw);

}  // namespace qx::post
