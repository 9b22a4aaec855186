// SPDX-License-Identifier: GPL-3.0-or-later
// The lines "qxpost watch" writes, one for each thing that happens while it
// waits for new mail, and their reading by the screen that runs it: the
// word a line starts with says what happened, the rest says it for people.
#pragma once

#include <string>
#include <string_view>

namespace qx::post {

enum class WatchEvent {
  kWaiting,  // connected, waiting in IDLE
  kNewMail,  // new mail in the folder: time to fetch
  kTrouble,  // the connection failed; a new try follows
  kOther,    // any other line (a failure before the end)
};

struct WatchLine {
  WatchEvent event = WatchEvent::kOther;
  std::string text;  // after the word, code page 437
};

// "wartet: imaps://mail.example.org:993 INBOX"; text in code page 437.
std::string WatchLineText(WatchEvent event, const std::string& text);
WatchLine ReadWatchLine(std::string_view line);

}  // namespace qx::post
