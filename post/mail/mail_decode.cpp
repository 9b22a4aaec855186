// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/mail/mail_decode.h"

#include "post/mail/gmime_support.h"
#include "post/mail/text_parts.h"

namespace qx::post {
namespace {

// Picks the one text part that becomes the mail's body, in three passes from the strongest claim
// to the weakest, so a game block in a later attachment beats an earlier inline message. The
// result points into the caller's vector, which must outlive it.
const TextPart* ChosenPart(const std::vector<TextPart>& parts) {
  for (const TextPart& part : parts) {
    if (ClassifyLines(part.lines) != MailKind::kPlain) return &part;
  }
  for (const TextPart& part : parts) {
    if (part.plain && !part.attachment) return &part;
  }
  for (const TextPart& part : parts) {
    if (part.plain) return &part;
  }
  return nullptr;
}

}  // namespace

DecodedMail DecodeMail(std::string_view raw) {
  DecodedMail mail;
  GPtr<GMimeMessage> message = ParseMessage(raw);
  if (!message) return mail;
  mail.headers = ReadMailHeaders(message.get());
  const std::vector<TextPart> parts = TextPartsOf(message.get());
  if (const TextPart* part = ChosenPart(parts)) {
    mail.body_lines = part->lines;
    // The choice hands back only the part, so its kind is worked out again.
    mail.kind = ClassifyLines(mail.body_lines);
  }
  return mail;
}

}  // namespace qx::post
