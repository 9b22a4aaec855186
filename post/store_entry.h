// SPDX-License-Identifier: GPL-3.0-or-later
// One mail of the post office's store as its index knows it.
#pragma once

#include <string>
#include <string_view>

#include "post/game_mail.h"
#include "post/mail_headers.h"

namespace qx::post {

struct StoreEntry {
  int id = 0;          // the mail's number, also its file name "<id>.eml"
  long long size = 0;  // bytes of the stored file
  std::string key;     // what makes two fetched mails the same mail
  MailHeaders headers;
  MailKind kind = MailKind::kPlain;
  GameSummary game;  // for game mails
};

// Decodes a raw mail into an entry (id 0). The key is "<" Message-ID ">",
// or for a mail without one "sha256:" and the hash of its bytes.
StoreEntry DescribeMail(std::string_view raw);

}  // namespace qx::post
