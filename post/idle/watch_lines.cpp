// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/idle/watch_lines.h"

namespace qx::post {
namespace {

// Writes and reads the lines of a watch through one table of events and their opening words, so
// both directions agree.
struct EventWord {
  WatchEvent event;
  std::string_view word;
};

// No word is the start of another, so their order does not matter. kOther has no entry: its text
// is written without a word in front.
constexpr EventWord kWords[] = {
    {WatchEvent::kWaiting, "wartet: "},
    {WatchEvent::kNewMail, "neu: "},
    {WatchEvent::kTrouble, "gest\x94rt: "},
};

}  // namespace

std::string WatchLineText(WatchEvent event, const std::string& text) {
  for (const EventWord& word : kWords) {
    if (word.event == event) return std::string(word.word) + text;
  }
  return text;
}

WatchLine ReadWatchLine(std::string_view line) {
  for (const EventWord& word : kWords) {
    if (line.substr(0, word.word.size()) == word.word)
      return {word.event, std::string(line.substr(word.word.size()))};
  }
  return {WatchEvent::kOther, std::string(line)};
}

}  // namespace qx::post
