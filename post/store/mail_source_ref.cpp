// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/store/mail_source_ref.h"

#include <charconv>

namespace qx::post {
namespace {

// Takes a number and the blank after it off the front of `text`.
bool TakeNumber(std::string_view& text, uint64_t& value) {
  auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value);
  // The end is tested before `*end` is read. "12 7 x" gives 12 and leaves "7 x"; a number with
  // nothing after it is refused, as a folder or path must follow.
  if (error != std::errc() || end == text.data() + text.size() || *end != ' ')
    return false;
  text.remove_prefix(static_cast<size_t>(end - text.data()) + 1);
  return true;
}

}  // namespace

// The folder or path comes last because it may contain blanks: ParseSourceText takes the numbers
// off the front and the whole rest as the name. A change to the format must be made in both.
std::string SourceText(const MailSourceRef& ref) {
  switch (ref.kind) {
    case MailSourceRef::Kind::kImap:
      return "imap " + std::to_string(ref.uidvalidity) + " " +
             std::to_string(ref.uid) + " " + ref.folder;
    case MailSourceRef::Kind::kMaildir:
      return "maildir " + ref.path;
    case MailSourceRef::Kind::kMbox:
      break;
  }
  return "mbox " + std::to_string(ref.offset) + " " +
         std::to_string(ref.length) + " " + ref.path;
}

std::optional<MailSourceRef> ParseSourceText(std::string_view text) {
  MailSourceRef ref;
  if (text.starts_with("imap ")) {
    text.remove_prefix(5);
    ref.kind = MailSourceRef::Kind::kImap;
    // "imap 5 42 INBOX" gives UIDVALIDITY 5, UID 42 and folder "INBOX". An empty folder or UID 0
    // names no mail.
    if (!TakeNumber(text, ref.uidvalidity) || !TakeNumber(text, ref.uid) ||
        text.empty() || ref.uid == 0) {
      return std::nullopt;
    }
    ref.folder = text;
  } else if (text.starts_with("maildir ")) {
    text.remove_prefix(8);
    ref.kind = MailSourceRef::Kind::kMaildir;
    ref.path = text;
  } else if (text.starts_with("mbox ")) {
    text.remove_prefix(5);
    ref.kind = MailSourceRef::Kind::kMbox;
    if (!TakeNumber(text, ref.offset) || !TakeNumber(text, ref.length))
      return std::nullopt;
    ref.path = text;
  } else {
    return std::nullopt;
  }
  // IMAP is left out since it fills `folder`, checked above, and not `path`.
  if (ref.kind != MailSourceRef::Kind::kImap && ref.path.empty())
    return std::nullopt;
  return ref;
}

}  // namespace qx::post
