// SPDX-License-Identifier: GPL-3.0-or-later
// A mail as QUORAX needs it: the decoded header fields and the lines of the
// one text part that holds the game block, the invitation, or the message.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "post/mail/game_mail.h"
#include "post/mail/mail_headers.h"

namespace qx::post {

struct DecodedMail {
  MailHeaders headers;
  std::vector<std::string> body_lines;  // code page 437, without line ends
  MailKind kind = MailKind::kPlain;
};

// Decodes one raw message (any line ends). The body is the first text part
// with an invitation or a game block (an attachment too), else the first
// inline text/plain part, else the first text/plain part, else empty.
// Never fails: input that is no mail gives empty fields.
DecodedMail DecodeMail(std::string_view raw);

}  // namespace qx::post
