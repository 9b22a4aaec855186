// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/qxdrive/key_names.h"

#include <algorithm>
#include <cctype>

#include "platform/cp437.h"
#include "platform/keys.h"

namespace qx {
namespace {

// Translates script text and key names into the bytes a program reads from the keyboard. KeyBytes
// tries the forms of a name in a fixed order and the first match wins: a single character, the
// name table, F1 to F10, Ctrl with a letter, then codes by number. Table and computed keys share
// one int that Bytes splits again into ordinary and extended keys. No state is kept between calls.
struct NamedKey {
  std::string_view name;
  int code;  // below 256: ordinary key; 256 + n: extended key with scan code n
};

constexpr int kExt = 256;

// F1 to F10 are absent because KeyBytes computes their codes. Names are compared without regard to
// case.
constexpr NamedKey kNamedKeys[] = {
    {"Enter", kCodeEnter},
    {"Return", kCodeEnter},
    {"Esc", kCodeEscape},
    {"Escape", kCodeEscape},
    {"Tab", kCodeTab},
    {"Backspace", kCodeBackspace},
    {"Space", ' '},
    {"Up", kExt + kScanUp},
    {"Down", kExt + kScanDown},
    {"Left", kExt + kScanLeft},
    {"Right", kExt + kScanRight},
    {"Home", kExt + kScanHome},
    {"End", kExt + kScanEnd},
    {"PgUp", kExt + kScanPageUp},
    {"PgDn", kExt + kScanPageDown},
    {"Ins", kExt + kScanInsert},
    {"Del", kExt + kScanDelete},
    {"F11", kExt + kScanF11},
    {"F12", kExt + kScanF12},
};

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The casts matter: tolower is undefined for negative char values.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

std::string Bytes(int code) {
  if (code >= kExt) return ExtendedKey(code - kExt);
  return std::string(1, static_cast<char>(code));
}

// Judges by the first byte alone: 0xC3 gives 2. A stray continuation byte counts as 1, so the
// caller still moves on.
size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

std::string ScriptTextToCp437(std::string_view utf8) {
  std::string out;
  size_t pos = 0;
  while (pos < utf8.size()) {
    // A sequence cut off by the end of the text takes just the bytes that are left.
    const size_t length = std::min(
        Utf8Length(static_cast<unsigned char>(utf8[pos])), utf8.size() - pos);
    const std::string_view character = utf8.substr(pos, length);
    pos += length;
    char code = 0;
    if (length > 1) {
      // Looks for the character among the graphics of codes 1 to 31 and 127 by converting each
      // code back to UTF-8; "►" matches at 16. After 31 the step jumps to 127, then 128 ends the
      // loop. Code 0 means nothing found.
      for (int c = 1; c < 128 && code == 0; c = (c == 31 ? 127 : c + 1)) {
        if (Cp437ToUtf8(std::string(1, static_cast<char>(c))) == character) {
          code = static_cast<char>(c);
        }
      }
    }
    out += code != 0 ? std::string(1, code) : Utf8ToCp437(character);
  }
  return out;
}

std::optional<std::string> KeyBytes(std::string_view name) {
  if (name.empty()) return std::nullopt;
  // A single character, possibly several UTF-8 bytes.
  const std::string cp437 = ScriptTextToCp437(name);
  // A '?' may stand for a character without a code, so it counts only if the name itself is one
  // byte long. "Up" converts to two bytes and goes on to the table.
  if (cp437.size() == 1 && (name.size() == 1 || cp437 != "?")) return cp437;

  for (const NamedKey& key : kNamedKeys) {
    if (SameLetters(name, key.name)) return Bytes(key.code);
  }
  if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
    const std::string_view digits = name.substr(1);
    // Listing the numbers refuses "F0" and "F01" and leaves stoi nothing it could throw on.
    if (digits == "1" || digits == "2" || digits == "3" || digits == "4" ||
        digits == "5" || digits == "6" || digits == "7" || digits == "8" ||
        digits == "9" || digits == "10") {
      // The scan codes run on from F1 = 59 to F10 = 68.
      return Bytes(kExt + 58 + std::stoi(std::string(digits)));
    }
  }
  if (name.size() == 6 && SameLetters(name.substr(0, 5), "Ctrl+") &&
      std::isalpha(static_cast<unsigned char>(name[5]))) {
    // Letters give 1 to 26 in either case: Ctrl+B is 'b' - 'a' + 1 = 2.
    return Bytes(std::tolower(static_cast<unsigned char>(name[5])) - 'a' + 1);
  }
  // A code by number: "#7" is the bell character, "#0#59" an extended key.
  if (name.size() >= 2 && name[0] == '#') {
    std::string out;
    size_t pos = 0;
    while (pos < name.size() && name[pos] == '#') {
      size_t end = pos + 1;
      int value = 0;
      while (end < name.size() &&
             std::isdigit(static_cast<unsigned char>(name[end]))) {
        value = value * 10 + (name[end] - '0');
        // Checked after each digit, so value can't overflow however many digits follow.
        if (value > 255) return std::nullopt;
        ++end;
      }
      // A '#' needs at least one digit: "#" followed by a letter, or "##5", is refused.
      if (end == pos + 1) return std::nullopt;
      out += static_cast<char>(value);
      pos = end;
    }
    // Text after the last number, as in "#7x", makes the whole name invalid.
    if (pos != name.size()) return std::nullopt;
    return out;
  }
  return std::nullopt;
}

}  // namespace qx
