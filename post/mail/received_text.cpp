// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/mail/received_text.h"

#include <array>
#include <cctype>

#include "post/mail/mail_decode.h"
#include "post/mail/text_copy.h"

namespace qx::post {
namespace {

// Tells a server's mail from other files by its header fields and turns only the mail into a text
// copy, by decoding and rewriting it. Only the text is lowered here, so the prefix must be lower
// case already.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool IsInternetMail(std::string_view bytes) {
  constexpr std::array<std::string_view, 4> kMailFields = {
      "from:", "mime-version:", "content-type:", "content-transfer-encoding:"};
  if (bytes.starts_with("From ")) return true;
  while (!bytes.empty()) {
    const size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    // The CR is gone by now, so a CR LF blank line also ends the header and body text is not
    // searched.
    if (line.empty()) return false;
    for (std::string_view field : kMailFields) {
      if (StartsWithNoCase(line, field)) return true;
    }
    // Needed before the next step: npos + 1 is 0, which would remove nothing and loop for ever.
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return false;
}

std::string ReceivedText(std::string_view bytes) {
  if (!IsInternetMail(bytes)) return std::string(bytes);
  return TextCopyText(DecodeMail(bytes));
}

}  // namespace qx::post
