// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/imap_replies.h"

#include <glib.h>

#include <algorithm>
#include <charconv>
#include <string>

namespace qx::post {
namespace {

// Turns blocks of IMAP reply text into numbers, UIDs and sizes. The text is split into lines and
// these into words, as views into the caller's text without a copy. ParseStatusReply and
// ParseSearchReply pass over what they cannot read, while ParseSearchWindow and ParseFetchListing
// refuse the whole block with nullopt, so that a caller does not take a damaged list for a full
// one. The UID lists come out ascending and without duplicates, the form from which UidSet makes
// its shortest ranges.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without LF still counts, and an LF at the very end adds no empty line.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
  }
  return lines;
}

bool StartsWithWord(std::string_view line, std::string_view word) {
  // The size test comes first because a view has no closing zero to stop at. The space is
  // required, so neither "* STATUSX 1" nor a bare "* STATUS" matches.
  return line.size() > word.size() && line[word.size()] == ' ' &&
         g_ascii_strncasecmp(line.data(), word.data(), word.size()) == 0;
}

// Parentheses separate words just as spaces do: "(MESSAGES 3 UIDNEXT 9)" gives four words.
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

// Takes a word of digits and nothing else: "12a", "-1", an empty word and a number beyond 64 bits
// give nullopt.
std::optional<uint64_t> Number(std::string_view word) {
  uint64_t value = 0;
  auto [end, error] =
      std::from_chars(word.data(), word.data() + word.size(), value);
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
    // Names and values alternate, hence steps of two; a last name without a value is left out. An
    // unreadable value ends the list but keeps what was read before it.
    for (size_t i = 0; i + 1 < words.size(); i += 2) {
      const std::optional<uint64_t> value = Number(words[i + 1]);
      if (!value) break;
      // g_ascii_strcasecmp reads up to a closing zero, which a view into the line does not have.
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
    if (has_uidvalidity) return status;
  }
  return std::nullopt;
}

std::vector<uint64_t> ParseSearchReply(std::string_view replies) {
  std::vector<uint64_t> uids;
  for (std::string_view line : Lines(replies)) {
    if (!StartsWithWord(line, "* SEARCH")) continue;
    // Skips the 8 characters of "* SEARCH" and the space that StartsWithWord has found after them.
    for (std::string_view word : Words(line.substr(9))) {
      if (std::optional<uint64_t> uid = Number(word)) uids.push_back(*uid);
    }
  }
  // unique drops neighbours only, so equal UIDs must be brought together first.
  std::sort(uids.begin(), uids.end());
  uids.erase(std::unique(uids.begin(), uids.end()), uids.end());
  return uids;
}

// Strict form for a search of the UIDs lo to hi: a line that is not untagged, a word that is no
// number or a UID outside the range makes the whole result nullopt. Other untagged replies are
// passed over. An empty list means that nothing was found.
std::optional<std::vector<uint64_t>> ParseSearchWindow(std::string_view replies,
                                                       uint64_t lo,
                                                       uint64_t hi) {
  std::vector<uint64_t> uids;
  for (std::string_view line : Lines(replies)) {
    if (line.size() < 2 || line[0] != '*' || line[1] != ' ')
      return std::nullopt;
    if (!StartsWithWord(line, "* SEARCH") && line != "* SEARCH") continue;
    // Cuts at 8, not 9, as a bare "* SEARCH" (no hits) ends there and substr(9) would throw.
    for (std::string_view word : Words(line.substr(8))) {
      const std::optional<uint64_t> uid = Number(word);
      if (!uid || *uid < lo || *uid > hi) return std::nullopt;
      uids.push_back(*uid);
    }
  }
  std::sort(uids.begin(), uids.end());
  uids.erase(std::unique(uids.begin(), uids.end()), uids.end());
  return uids;
}

namespace {

// A parenthesised list from `at` (which is '(') through its closing ')',
// nested lists and quoted strings included; npos when it does not close.
size_t ListEnd(std::string_view line, size_t at) {
  int depth = 0;
  for (size_t i = at; i < line.size(); ++i) {
    const char c = line[i];
    // Parentheses inside a quoted string do not count. A backslash skips the character after it,
    // so an escaped quote does not end the string.
    if (c == '"') {
      for (++i; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] == '\\') ++i;
      }
      if (i >= line.size()) return std::string_view::npos;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')' && --depth == 0) {
      return i;
    }
  }
  return std::string_view::npos;
}

using FetchItem = std::pair<std::string_view, std::string_view>;

// The items of one "* n FETCH (...)" line as name and value; false when it
// is malformed.
bool FetchItems(std::string_view line, std::vector<FetchItem>& items) {
  items.clear();
  const size_t open = line.find('(');
  if (open == std::string_view::npos) return false;
  const size_t close = ListEnd(line, open);
  // Nothing but spaces may follow the closing parenthesis.
  if (close == std::string_view::npos ||
      line.find_first_not_of(' ', close + 1) != std::string_view::npos)
    return false;
  std::string_view rest = line.substr(open + 1, close - open - 1);
  while (true) {
    const size_t start = rest.find_first_not_of(' ');
    if (start == std::string_view::npos) return true;
    rest.remove_prefix(start);
    const size_t name_end = rest.find(' ');
    if (name_end == std::string_view::npos) return false;
    const std::string_view name = rest.substr(0, name_end);
    rest.remove_prefix(name_end + 1);
    // A value runs to the next space, or through its closing parenthesis if it is a list: "UID 7
    // FLAGS (\Seen \Draft) RFC822.SIZE 900" gives three pairs.
    size_t value_end = std::min(rest.find(' '), rest.size());
    if (!rest.empty() && rest[0] == '(') {
      value_end = ListEnd(rest, 0);
      if (value_end == std::string_view::npos) return false;
      // From the place of the ')' to a length that includes it.
      ++value_end;
    }
    items.emplace_back(name, rest.substr(0, value_end));
    rest.remove_prefix(value_end);
  }
}

bool IsWord(std::string_view word, std::string_view wanted) {
  return word.size() == wanted.size() &&
         g_ascii_strncasecmp(word.data(), wanted.data(), word.size()) == 0;
}

// "* 12 FETCH ...": a FETCH reply, not EXISTS, RECENT, OK and the like.
bool IsFetchReply(std::string_view line) {
  // The line must have at least 2 characters, or substr throws; ParseFetchListing has checked
  // that. Number and word stand at the front, so the start of a long line is enough.
  const std::vector<std::string_view> words = Words(line.substr(2, 40));
  return words.size() >= 2 && Number(words[0]) && IsWord(words[1], "FETCH");
}

}  // namespace

std::optional<std::vector<ListedMail>> ParseFetchListing(
    std::string_view replies, uint64_t lo, uint64_t hi) {
  std::vector<ListedMail> mails;
  std::vector<FetchItem> items;
  for (std::string_view line : Lines(replies)) {
    if (line.size() < 2 || line[0] != '*' || line[1] != ' ')
      return std::nullopt;
    if (!IsFetchReply(line)) continue;
    if (!FetchItems(line, items)) return std::nullopt;
    std::optional<uint64_t> uid, size;
    for (const auto& [name, value] : items) {
      if (IsWord(name, "UID")) uid = Number(value);
      if (IsWord(name, "RFC822.SIZE")) size = Number(value);
      // An item that is there but unreadable must not pass for one that is missing, which the next
      // test might skip.
      if ((IsWord(name, "UID") && !uid) ||
          (IsWord(name, "RFC822.SIZE") && !size))
        return std::nullopt;
    }
    // A server may report changed flags unasked. With lo 1 and hi 100, "(FLAGS (\Seen))" is
    // skipped and "(UID 5 RFC822.SIZE 900)" is taken, while "(UID 5 FLAGS ())" is refused below: a
    // mail asked for came without its size.
    if (!size && (!uid || *uid < lo || *uid > hi)) continue;  // flags news
    if (!uid || !size || *uid < lo || *uid > hi) return std::nullopt;
    mails.push_back({*uid, *size});
  }
  std::sort(
      mails.begin(), mails.end(),
      [](const ListedMail& a, const ListedMail& b) { return a.uid < b.uid; });
  mails.erase(std::unique(mails.begin(), mails.end(),
                          [](const ListedMail& a, const ListedMail& b) {
                            return a.uid == b.uid;
                          }),
              mails.end());
  return mails;
}

// Joins neighbours that rise by exactly one, so the UIDs should be ascending; in another order
// they are all still named, but in more pieces. An empty list gives an empty string, which is no
// valid set in a command.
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
