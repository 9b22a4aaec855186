// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/screen/address_prompt.h"

#include "common/blank_trim.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "post/screen/screen_layout.h"

namespace qx::post {
namespace {

// Runs a small line editor in one screen row: it reads a key, changes the text and draws the row
// again, until Enter or Esc ends the loop.
constexpr const char* kQuestion = " Neues Spiel mit (E-Mail-Adresse): ";

void DrawField(const std::string& text) {
  DrawRow(kDetailRow, kQuestion + text + "\xFE", 15, 0);
}

}  // namespace

std::optional<std::string> AskAddress() {
  DrawKeys(" Adresse eingeben, \x11\xD9 startet QUORAX, Esc bricht ab");
  std::string text;
  DrawField(text);
  for (;;) {
    const std::string key = ReadKeyNoWait();
    // Only results of exactly one byte are handled, so an empty or longer one changes nothing and
    // skips the redraw.
    if (key.size() != 1) continue;
    const unsigned char ch = static_cast<unsigned char>(key[0]);
    if (ch == kCodeEscape) return std::nullopt;
    if (ch == kCodeEnter) {
      // Text of blanks alone counts as empty: it beeps and the input goes on.
      if (!TrimSpaces(text).empty()) return std::string(TrimSpaces(text));
      Beep();
    } else if (ch == kCodeBackspace) {
      if (!text.empty()) text.pop_back();
    } else if (ch >= 32 && ch != 127 && text.size() < kMaxAddress) {
      text += static_cast<char>(ch);
    }
    DrawField(text);
  }
}

}  // namespace qx::post
