// SPDX-License-Identifier: GPL-3.0-or-later
#include "pgn/line_wrap.h"

namespace qx::pgn {

// Cuts text into words and fills lines with them greedily, each in a single pass.
std::vector<std::string> WrapWords(const std::vector<std::string>& words,
                                   size_t columns) {
  std::vector<std::string> lines;
  std::string line;
  for (const std::string& word : words) {
    // The 1 is the joining blank: at 80 columns a line of 76 still takes a word of 3, but not one
    // of 4.
    if (!line.empty() && line.size() + 1 + word.size() > columns) {
      lines.push_back(std::move(line));
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) lines.push_back(std::move(line));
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
