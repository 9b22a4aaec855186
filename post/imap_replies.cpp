// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/imap_replies.h"

#include <glib.h>

#include <algorithm>
#include <charconv>
#include <string>

namespace qx::post {
namespace {

// Reads the STATUS and SEARCH replies of an IMAP server and writes UID sets. Both parsers cut the
// text into lines, pick theirs with StartsWithWord and take the values apart with Words and
// Number. The pieces are views into the caller's text, which must outlive them.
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

// A blank must follow the word, so a bare "* SEARCH" without results does not match and adds no
// UIDs. Case is ignored.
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
    // At the end of the text the search gives npos, which the minimum turns into the remaining
    // length.
    const size_t end = std::min(text.find_first_of(" ()"), text.size());
    words.push_back(text.substr(0, end));
    text.remove_prefix(end);
  }
}

std::optional<uint64_t> Number(std::string_view word) {
  uint64_t value = 0;
  auto [end, error] =
      std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word has to be a number that fits: "12a" parses as 12 but stops short of the end,
  // and is refused.
  if (error != std::errc() || end != word.data() + word.size() || word.empty())
    return std::nullopt;
  return value;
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
    // Names and values alternate, so a last name without a value is passed over.
    for (size_t i = 0; i + 1 < words.size(); i += 2) {
      const std::optional<uint64_t> value = Number(words[i + 1]);
      if (!value) break;
      // The GLib comparison needs a terminated string, which a view does not give.
      const std::string item(words[i]);
      if (g_ascii_strcasecmp(item.c_str(), "MESSAGES") == 0)
        status.messages = *value;
      if (g_ascii_strcasecmp(item.c_str(), "UIDNEXT") == 0)
        status.uidnext = *value;
      if (g_ascii_strcasecmp(item.c_str(), "UIDVALIDITY") == 0) {
        status.uidvalidity = *value;
        has_uidvalidity = true;
      }
    }
    // A line without a readable UIDVALIDITY does not count, and the search goes on with the next
    // one.
    if (has_uidvalidity) return status;
  }
  return std::nullopt;
}

std::vector<uint64_t> ParseSearchReply(std::string_view replies) {
  std::vector<uint64_t> uids;
  for (std::string_view line : Lines(replies)) {
    if (!StartsWithWord(line, "* SEARCH")) continue;
    // Skips "* SEARCH" and its blank, 9 characters that StartsWithWord has made sure of.
    for (std::string_view word : Words(line.substr(9))) {
      if (std::optional<uint64_t> uid = Number(word)) uids.push_back(*uid);
    }
  }
  std::sort(uids.begin(), uids.end());
  uids.erase(std::unique(uids.begin(), uids.end()), uids.end());
  return uids;
}

// Merges runs of consecutive UIDs: 1, 2, 3, 7 becomes "1:3,7". Runs are found only in ascending
// input, such as ParseSearchReply returns; an empty list gives an empty string.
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
