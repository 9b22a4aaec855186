// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/outbox/message_file.h"

#include <glib.h>

#include "post/mail/text_lines.h"

namespace qx::post {
namespace {

// Takes a message file apart and derives a Message-ID from its content. ParseMessageFile checks
// the two labels first, then cuts recipient, subject and text out by line position and lets KindOf
// sort the recipient. MessageIdOf works on the raw bytes instead, so any changed byte gives
// another id. Nothing is shared between calls.
constexpr std::string_view kRecipientLabel = "Empfaenger:";
constexpr std::string_view kSubjectLabel = "Betreff:";
// Hex digits of the content hash in a Message-ID (128 bits).
constexpr size_t kIdDigits = 32;

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         g_ascii_strncasecmp(text.data(), prefix.data(), prefix.size()) == 0;
}

// Anything that is neither empty nor a well-formed address counts as a board. "a@b" has its "@" at
// 1 and 2 < 3, so it is an address; "a@" fails with 2 < 2 and becomes a board, as does any name
// containing a slash.
Recipient KindOf(const std::string& recipient) {
  if (recipient.empty()) return Recipient::kMissing;
  const size_t at = recipient.rfind('@');
  const bool address =
      recipient[0] != '/' && at != std::string::npos && at > 0 &&
      at + 1 < recipient.size() &&
      recipient.find_first_of(" \t,;<>()\"/") == std::string::npos;
  return address ? Recipient::kMailAddress : Recipient::kBoard;
}

}  // namespace

MessageFile ParseMessageFile(std::string_view bytes) {
  MessageFile file;
  const std::vector<std::string> lines = SplitTextLines(bytes);
  // A file refused here keeps the defaults: not readable, recipient missing, no text.
  if (lines.size() < 2 || !StartsWith(lines[0], kRecipientLabel) ||
      !StartsWith(lines[1], kSubjectLabel)) {
    return file;
  }
  file.readable = true;
  file.recipient =
      TrimBlanks(std::string_view(lines[0]).substr(kRecipientLabel.size()));
  std::string_view subject =
      std::string_view(lines[1]).substr(kSubjectLabel.size());
  // Only the one blank that belongs to the label goes; further leading blanks stay part of the
  // subject, unlike in the recipient.
  if (!subject.empty() && subject[0] == ' ') subject.remove_prefix(1);
  file.subject = std::string(subject);
  if (lines.size() > 4) file.text.assign(lines.begin() + 4, lines.end());
  file.kind = KindOf(file.recipient);
  return file;
}

std::string MessageIdOf(std::string_view bytes, std::string_view from_address) {
  gchar* hash = g_compute_checksum_for_data(
      G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(bytes.data()),
      bytes.size());
  std::string id = std::string(hash).substr(0, kIdDigits);
  g_free(hash);
  const size_t at = from_address.rfind('@');
  std::string domain = at != std::string_view::npos
                           ? std::string(from_address.substr(at + 1))
                           : "";
  // One character outside this set, such as ">" or an umlaut, discards the whole domain, so that
  // nothing can break the id's form.
  const bool plain =
      domain.find_first_not_of(
          "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-") ==
      std::string::npos;
  if (!plain) domain.clear();
  return "qx." + id + "@" + (domain.empty() ? "qxpost.invalid" : domain);
}

}  // namespace qx::post
