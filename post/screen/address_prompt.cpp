#include "post/screen/address_prompt.h"

#include "platform/input.h"
#include "platform/keys.h"
#include "post/screen/screen_layout.h"

namespace qx::post {
namespace {

constexpr const char* kQuestion = " Neues Spiel mit (E-Mail-Adresse): ";

void DrawField(const std::string& text) {
  DrawRow(kDetailRow, kQuestion + text + "\xFE", 15, 0);
}

std::string Trimmed(const std::string& text) {
  const size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return {};
  return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

}  // namespace

std::optional<std::string> AskAddress() {
  DrawKeys(" Adresse eingeben, \x11\xD9 startet QUORAX, Esc bricht ab");
  std::string text;
  DrawField(text);
  for (;;) {
    const std::string key = ReadKeyNoWait();
    if (key.size() != 1) continue;
    const unsigned char ch = static_cast<unsigned char>(key[0]);
    if (ch == kCodeEscape) return std::nullopt;
    if (ch == kCodeEnter) {
      if (!Trimmed(text).empty()) return Trimmed(text);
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
