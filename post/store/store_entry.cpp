// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/store/store_entry.h"

#include <glib.h>

#include <algorithm>
#include <charconv>

#include "post/mail/mail_decode.h"

namespace qx::post {

namespace {

std::string Sha256(std::string_view bytes) {
  gchar* hash = g_compute_checksum_for_data(
      G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(bytes.data()),
      bytes.size());
  std::string text = hash;
  g_free(hash);
  return text;
}

// Where the body begins: after the first empty line (CR LF or LF line
// ends); the end of a mail without one.
size_t BodyStart(std::string_view raw) {
  const size_t crlf = raw.find("\r\n\r\n");
  const size_t lf = raw.find("\n\n");
  return std::min(crlf == std::string_view::npos ? raw.size() : crlf + 4,
                  lf == std::string_view::npos ? raw.size() : lf + 2);
}

// The size a mail kept as its header only names in its first field; 0.
long long UnloadedSize(std::string_view raw) {
  if (!raw.starts_with(kUnloadedSizeField)) return 0;
  raw.remove_prefix(kUnloadedSizeField.size());
  long long size = 0;
  std::from_chars(raw.data(), raw.data() + raw.size(), size);
  return size > 0 ? size : 0;
}

}  // namespace

std::string UnloadedMail(std::string_view header, uint64_t size) {
  std::string mail(kUnloadedSizeField);
  mail += std::to_string(size) + "\r\n";
  mail += header;
  // The empty line that ends the header, whatever the server left of it.
  if (!mail.ends_with("\r\n\r\n") && !mail.ends_with("\n\n")) {
    if (!mail.ends_with("\n")) mail += "\r\n";
    mail += "\r\n";
  }
  return mail;
}

std::string_view MailHeader(std::string_view raw) {
  constexpr size_t kLongestHeader = size_t{1} << 20;
  return raw.substr(0, std::min(BodyStart(raw), kLongestHeader));
}

std::string BodyHash(std::string_view raw) {
  const std::string_view text = raw.substr(BodyStart(raw));
  // Line ends and the empty lines at the end differ between the ways one
  // mail reaches the store (a Maildir, an mbox, a server).
  std::string normal;
  normal.reserve(text.size());
  for (const char c : text) {
    if (c != '\r') normal += c;
  }
  while (!normal.empty() && normal.back() == '\n') normal.pop_back();
  return Sha256(normal);
}

std::map<int, std::string> StoreNotes(const std::vector<StoreEntry>& entries) {
  std::map<std::string, int> first_with_id;
  for (const StoreEntry& e : entries) {
    if (!e.headers.message_id.empty())
      first_with_id.emplace(e.headers.message_id, e.id);
  }
  std::map<int, std::string> notes;
  for (const StoreEntry& e : entries) {
    std::string note;
    if (e.unloaded_size > 0) {
      note = "zu gro\xE1 (" +
             std::to_string((e.unloaded_size + (1 << 20) - 1) >> 20) +
             " MB), nur der Kopf geladen";
    }
    auto first = first_with_id.find(e.headers.message_id);
    if (first != first_with_id.end() && first->second != e.id) {
      note += (note.empty() ? "" : "; ") +
              std::string("gleiche Message-ID wie Mail ") +
              std::to_string(first->second);
    }
    if (!note.empty()) notes[e.id] = note;
  }
  return notes;
}

StoreEntry DescribeMail(std::string_view raw) {
  DecodedMail mail = DecodeMail(raw);
  StoreEntry entry;
  entry.size = static_cast<long long>(raw.size());
  entry.headers = std::move(mail.headers);
  entry.kind = mail.kind;
  if (mail.kind == MailKind::kGame) entry.game = SummariseGame(mail.body_lines);
  entry.unloaded_size = UnloadedSize(raw);
  entry.key = !entry.headers.message_id.empty()
                  ? "<" + entry.headers.message_id + ">"
                  : "sha256:" + Sha256(raw);
  return entry;
}

}  // namespace qx::post
