// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/idle/idle_replies.h"

#include <glib.h>

#include <vector>

#include "post/transport/imap_words.h"

namespace qx::post {
namespace {

// Cuts the bytes of an IMAP connection into lines and reads untagged replies out of them. Bytes
// enter ReplyLines through Add in pieces of any size and leave as whole lines through Next.
// NamesCapability and FolderCount::Take split such a line at its spaces and compare the words.
// FolderCount carries its numbers from one line to the next, so lines must reach Take in the order
// they came.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < line.size()) {
    const size_t start = line.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    // The last word has no space after it: find gives npos, which min turns into the line's end.
    const size_t end = std::min(line.find(' ', start), line.size());
    words.push_back(line.substr(start, end - start));
    at = end;
  }
  return words;
}

}  // namespace

void ReplyLines::Add(std::string_view bytes) {
  while (!bytes.empty()) {
    const size_t end = bytes.find('\n');
    const std::string_view piece = bytes.substr(0, end);
    if (!cut_) {
      // Cannot wrap below zero, since partial_ never grows past longest_. With a limit of 5,
      // "abcdefgh" keeps "abcde" and sets cut_; the rest is skipped up to the LF, even over
      // several calls.
      const size_t room = longest_ - partial_.size();
      partial_.append(piece.substr(0, room));
      if (piece.size() > room) cut_ = true;
    }
    if (end == std::string_view::npos) return;
    // A cut line ends somewhere in its text, so a CR there does not belong to the line end and
    // stays.
    if (!cut_ && !partial_.empty() && partial_.back() == '\r')
      partial_.pop_back();
    lines_.push_back(std::move(partial_));
    // A moved-from string has no guaranteed content; the next line must start empty.
    partial_.clear();
    cut_ = false;
    bytes.remove_prefix(end + 1);
  }
}

std::optional<std::string> ReplyLines::Next() {
  if (lines_.empty()) return std::nullopt;
  std::string line = std::move(lines_.front());
  lines_.pop_front();
  return line;
}

bool NamesCapability(std::string_view line, std::string_view capability) {
  const std::vector<std::string_view> words = Words(line);
  if (words.size() < 2 || words[0] != "*") return false;
  // "* CAPABILITY IMAP4rev1 IDLE", or a code: "* OK [CAPABILITY IDLE] text"
  size_t from = 0;
  bool in_code = false;
  if (SameImapWord(words[1], "CAPABILITY")) {
    from = 2;
  } else {
    for (size_t i = 1; i < words.size() && !in_code; ++i) {
      in_code = SameImapWord(words[i], "[CAPABILITY");
      // Ends as the index after the code's opening word: 3 for "* OK [CAPABILITY IDLE] text".
      from = i + 1;
    }
    if (!in_code) return false;
  }
  for (size_t i = from; i < words.size(); ++i) {
    std::string_view word = words[i];
    const bool code_ends = in_code && word.back() == ']';
    if (code_ends) word.remove_suffix(1);
    if (SameImapWord(word, capability)) return true;
    // What follows the bracket is text for people; a capability named there does not count.
    if (code_ends) break;
  }
  return false;
}

FolderNews FolderCount::Take(std::string_view line) {
  const std::vector<std::string_view> words = Words(line);
  if (words.size() < 2 || words[0] != "*") return FolderNews::kNone;
  if (SameImapWord(words[1], "BYE")) return FolderNews::kGoodbye;
  if (words.size() >= 4 && SameImapWord(words[1], "OK")) {
    // "* OK [UIDVALIDITY 3857529045] UIDs valid", "* OK [UIDNEXT 4392]"
    std::string_view value = words[3];
    if (!value.empty() && value.back() == ']') value.remove_suffix(1);
    const std::optional<uint64_t> number = ImapNumber(value);
    if (number && SameImapWord(words[2], "[UIDVALIDITY"))
      uidvalidity_ = *number;
    if (number && SameImapWord(words[2], "[UIDNEXT")) uidnext_ = *number;
    return FolderNews::kNone;
  }
  if (words.size() != 3) return FolderNews::kNone;
  const std::optional<uint64_t> number = ImapNumber(words[1]);
  if (!number) return FolderNews::kNone;
  if (SameImapWord(words[2], "EXISTS")) {
    // The first EXISTS only sets the starting count. After 7, an EXISTS of 8 is new mail; an
    // EXPUNGE then makes it 7, so that another EXISTS of 8 is new mail again.
    const bool more = counted_ && *number > messages_;
    messages_ = *number;
    counted_ = true;
    return more ? FolderNews::kNewMail : FolderNews::kNone;
  }
  // The count is unsigned: without the test an EXPUNGE at 0 would wrap to a huge number, and no
  // later EXISTS would look like more.
  if (SameImapWord(words[2], "EXPUNGE") && messages_ > 0) --messages_;
  return FolderNews::kNone;
}

}  // namespace qx::post
