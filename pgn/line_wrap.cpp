// SPDX-License-Identifier: GPL-3.0-or-later
#include "pgn/line_wrap.h"

namespace qx::pgn {
namespace {

// True when a line may end before `at` and the next one start there (after
// the blank, if `at` is one).
bool MayBreakAt(const std::string& text, size_t at) {
  if (text[at] == ' ') return text[at + 1] != '%';
  return text[at] != '%' && text[at - 1] != ' ';
}

// Where the line that starts at `start` ends, when the rest of the text is
// longer than `columns`: at the last blank within reach that no "%"
// follows, else inside a word before any other character; past the reach
// only where neither exists.
size_t LineEnd(const std::string& text, size_t start, size_t columns) {
  const size_t reach = start + columns;
  for (size_t at = reach; at > start; --at) {
    if (text[at] == ' ' && MayBreakAt(text, at)) return at;
  }
  for (size_t at = reach; at > start; --at) {
    if (MayBreakAt(text, at)) return at;
  }
  for (size_t at = reach + 1; at < text.size(); ++at) {
    if (MayBreakAt(text, at)) return at;
  }
  return text.size();
}

}  // namespace

std::vector<std::string> WrapWords(const std::vector<std::string>& words,
                                   size_t columns) {
  std::string text;
  for (const std::string& word : words) {
    if (word.empty()) continue;
    if (!text.empty()) text += ' ';
    text += word;
  }
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.size() - start <= columns
                           ? text.size()
                           : LineEnd(text, start, columns);
    lines.push_back(text.substr(start, end - start));
    start = end < text.size() && text[end] == ' ' ? end + 1 : end;
  }
  return lines;
}

std::vector<std::string> WordsOf(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    // Without the cast, characters above 127 could be negative and would count as blanks.
    if (static_cast<unsigned char>(c) <= ' ' || c == 127) {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

}  // namespace qx::pgn
