// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/transport/imap_replies.h"

#include <glib.h>

#include <algorithm>
#include <string>

#include "post/transport/imap_words.h"

namespace qx::post {
namespace {

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
  }
  return lines;
}

bool StartsWithWord(std::string_view line, std::string_view word) {
  return line.size() > word.size() && line[word.size()] == ' ' &&
         g_ascii_strncasecmp(line.data(), word.data(), word.size()) == 0;
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  while (true) {
    const size_t start = text.find_first_not_of(" ()");
    if (start == std::string_view::npos) return words;
    text.remove_prefix(start);
    const size_t end = std::min(text.find_first_of(" ()"), text.size());
    words.push_back(text.substr(0, end));
    text.remove_prefix(end);
  }
}

}  // namespace

std::optional<FolderStatus> ParseStatusReply(std::string_view replies) {
  for (std::string_view line : Lines(replies)) {
    if (!StartsWithWord(line, "* STATUS")) continue;
    // The folder's name may hold anything but the list of values is last.
    const size_t open = line.rfind('(');
    if (open == std::string_view::npos) continue;
    const std::vector<std::string_view> words = Words(line.substr(open));
    FolderStatus status;
    bool has_uidvalidity = false;
    for (size_t i = 0; i + 1 < words.size(); i += 2) {
      const std::optional<uint64_t> value = ImapNumber(words[i + 1]);
      if (!value) break;
      const std::string_view item = words[i];
      if (SameImapWord(item, "MESSAGES")) status.messages = *value;
      if (SameImapWord(item, "UIDNEXT")) status.uidnext = *value;
      if (SameImapWord(item, "UIDVALIDITY")) {
        status.uidvalidity = *value;
        has_uidvalidity = true;
      }
    }
    if (has_uidvalidity) return status;
  }
  return std::nullopt;
}

std::vector<uint64_t> ParseSearchReply(std::string_view replies) {
  std::vector<uint64_t> uids;
  for (std::string_view line : Lines(replies)) {
    if (!StartsWithWord(line, "* SEARCH")) continue;
    for (std::string_view word : Words(line.substr(9))) {
      if (std::optional<uint64_t> uid = ImapNumber(word)) uids.push_back(*uid);
    }
  }
  std::sort(uids.begin(), uids.end());
  uids.erase(std::unique(uids.begin(), uids.end()), uids.end());
  return uids;
}

std::optional<std::vector<uint64_t>> ParseSearchWindow(std::string_view replies,
                                                       uint64_t lo,
                                                       uint64_t hi) {
  std::vector<uint64_t> uids;
  for (std::string_view line : Lines(replies)) {
    if (line.size() < 2 || line[0] != '*' || line[1] != ' ')
      return std::nullopt;
    if (!StartsWithWord(line, "* SEARCH") && line != "* SEARCH") continue;
    for (std::string_view word : Words(line.substr(8))) {
      const std::optional<uint64_t> uid = ImapNumber(word);
      if (!uid || *uid < lo || *uid > hi) return std::nullopt;
      uids.push_back(*uid);
    }
  }
  std::sort(uids.begin(), uids.end());
  uids.erase(std::unique(uids.begin(), uids.end()), uids.end());
  return uids;
}

namespace {

bool IsControl(char c) {
  return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
}

// A quoted string from `at` (which is '"'), unescaped, and the position
// after it; nullopt when it does not close or holds a control character.
std::optional<std::string> QuotedString(std::string_view line, size_t& at) {
  std::string text;
  for (size_t i = at + 1; i < line.size(); ++i) {
    if (line[i] == '"') {
      at = i + 1;
      return text;
    }
    if (line[i] == '\\' && ++i == line.size()) break;
    if (IsControl(line[i])) break;
    text += line[i];
  }
  return std::nullopt;
}

// An atom: printable ASCII without blanks, quotes, parentheses, braces or
// backslashes.
bool IsAtom(std::string_view word) {
  return !word.empty() && std::none_of(word.begin(), word.end(), [](char c) {
    return IsControl(c) || static_cast<unsigned char>(c) >= 0x80 ||
           std::string_view(" \"(){\\").find(c) != std::string_view::npos;
  });
}

// The attributes and the name of a "* LIST (attributes) delimiter name"
// line; false when it is no such line or the name is no string or atom.
bool ListEntry(std::string_view line, std::vector<std::string_view>& attributes,
               std::string& name) {
  if (!StartsWithWord(line, "* LIST")) return false;
  size_t at = line.find_first_not_of(' ', 7);
  if (at == std::string_view::npos || line[at] != '(') return false;
  const size_t close = line.find(')', at);
  if (close == std::string_view::npos) return false;
  attributes = Words(line.substr(at + 1, close - at - 1));
  at = line.find_first_not_of(' ', close + 1);
  if (at == std::string_view::npos) return false;
  if (line[at] == '"') {
    if (!QuotedString(line, at)) return false;
  } else {
    const size_t end = line.find(' ', at);
    // NIL: a flat name space.
    if (end == std::string_view::npos ||
        !SameImapWord(line.substr(at, end - at), "NIL"))
      return false;
    at = end;
  }
  at = line.find_first_not_of(' ', at);
  if (at == std::string_view::npos) return false;
  if (line[at] == '"') {
    std::optional<std::string> quoted = QuotedString(line, at);
    if (!quoted || line.find_first_not_of(' ', at) != std::string_view::npos)
      return false;
    name = std::move(*quoted);
  } else {
    if (!IsAtom(line.substr(at))) return false;  // a literal among them
    name = std::string(line.substr(at));
  }
  return !name.empty();
}

}  // namespace

std::optional<std::string> SentFolderOf(std::string_view replies) {
  std::vector<std::string_view> attributes;
  std::string name;
  for (std::string_view line : Lines(replies)) {
    if (!ListEntry(line, attributes, name)) continue;
    bool sent = false, selectable = true;
    for (std::string_view attribute : attributes) {
      sent = sent || SameImapWord(attribute, "\\Sent");
      selectable = selectable && !SameImapWord(attribute, "\\Noselect") &&
                   !SameImapWord(attribute, "\\NonExistent");
    }
    if (sent && selectable) return name;
  }
  return std::nullopt;
}

std::string UidSet(const std::vector<uint64_t>& uids) {
  std::string set;
  for (size_t i = 0; i < uids.size();) {
    size_t j = i;
    while (j + 1 < uids.size() && uids[j + 1] == uids[j] + 1) ++j;
    if (!set.empty()) set += ',';
    set += std::to_string(uids[i]);
    if (j > i) set += ':' + std::to_string(uids[j]);
    i = j + 1;
  }
  return set;
}

}  // namespace qx::post
