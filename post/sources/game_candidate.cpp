// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/sources/game_candidate.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "post/mail/game_mail.h"
#include "post/store/store_entry.h"

namespace qx::post {
namespace {

// The size check must come first, since std::equal would otherwise read past the end of a shorter
// text.
bool StartsWithNoCase(std::string_view text, std::string_view start) {
  return text.size() >= start.size() &&
         std::equal(start.begin(), start.end(), text.begin(),
                    [](char a, char b) {
                      // The casts matter: tolower is undefined for negative values, which bytes
                      // above 0x7F are where char is signed.
                      return std::tolower(static_cast<unsigned char>(a)) ==
                             std::tolower(static_cast<unsigned char>(b));
                    });
}

std::string_view TrimStart(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    text.remove_prefix(1);
  return text;
}

// What one header block says of its part.
struct PartHeader {
  // Both views point into the raw mail and are valid only as long as it is.
  std::string_view type;      // the Content-Type value, may be empty
  std::string_view encoding;  // the Content-Transfer-Encoding value
  bool reply_file = false;    // a line names a "*.msd" file
};

bool IsEncodedText(const PartHeader& part) {
  const bool encoded = StartsWithNoCase(part.encoding, "base64") ||
                       StartsWithNoCase(part.encoding, "quoted-printable");
  if (!encoded) return false;
  // Only the start is compared, so parameters may follow, as in "text/plain; charset=utf-8".
  return part.type.empty() || part.reply_file ||
         StartsWithNoCase(part.type, "text/") ||
         StartsWithNoCase(part.type, "message/");
}

}  // namespace

// Each part is judged at the empty line that ends its header, so the walk stops at the first hit
// without going through that part's body.
bool HasEncodedText(std::string_view raw) {
  // Walks the lines: a header block is the mail's first one, or the lines
  // after a boundary line ("--...") up to the next empty line.
  bool in_header = true;
  PartHeader part;
  size_t at = 0;
  while (at < raw.size()) {
    size_t end = raw.find('\n', at);
    if (end == std::string_view::npos) end = raw.size();
    std::string_view line = raw.substr(at, end - at);
    // For a last line without a newline this is size + 1, which ends the loop as well.
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (in_header) {
      if (line.empty()) {
        if (IsEncodedText(part)) return true;
        in_header = false;
      } else if (StartsWithNoCase(line, "content-type:")) {
        part.type = TrimStart(line.substr(13));
      } else if (StartsWithNoCase(line, "content-transfer-encoding:")) {
        part.encoding = TrimStart(line.substr(26));
      }
      // Looked for in every header line, as a file name may stand on a folded continuation line.
      part.reply_file = part.reply_file || NamesReplyFile(line);
    } else if (line.starts_with("--")) {
      // No declared boundary is compared, so a "-- " signature line opens a block too; without an
      // encoding field that block does not count as encoded.
      in_header = true;
      part = {};
    }
  }
  // Judges a header that the end of the mail cuts off before its empty line.
  return in_header && IsEncodedText(part);
}

bool NamesReplyFile(std::string_view text) {
  for (size_t at = text.find('.'); at != std::string_view::npos;
       at = text.find('.', at + 1)) {
    if (StartsWithNoCase(text.substr(at), ".msd")) return true;
  }
  return false;
}

bool HoldsMarker(std::string_view raw) {
  constexpr std::string_view kBlockWords = "QUORAX DatFile";
  constexpr std::string_view kInvitationWords = "Call NewGame";
  return raw.find(kBlockWords) != std::string_view::npos ||
         raw.find(kInvitationWords) != std::string_view::npos;
}

// The order saves work: the plain search runs first, then the walk over the headers, and the mail
// is decoded only if that finds encoded text.
bool MayHoldGame(std::string_view raw) {
  return HoldsMarker(raw) ||
         (HasEncodedText(raw) && DescribeMail(raw).kind != MailKind::kPlain);
}

}  // namespace qx::post
