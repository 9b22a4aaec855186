// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard's vocabulary: the codes the key ring delivers and the key
// strings the programs compare with. An ordinary key reads as one
// character; an extended key as two, "\0" and its scan code.
#pragma once

#include <string>

namespace qx {

// Codes of ordinary keys.
inline constexpr int kCodeBackspace = 8;
inline constexpr int kCodeTab = 9;
inline constexpr int kCodeEnter = 13;
inline constexpr int kCodeEscape = 27;

// Ordinary keys as the key strings a read returns.
inline const std::string kEnterKey = "\r";
inline const std::string kEscapeKey = "\x1b";
inline const std::string kTabKey = "\t";
inline const std::string kBackspaceKey = "\b";

// Scan codes of extended keys. F1 to F10 follow one another from kScanF1.
inline constexpr int kScanF1 = 59;
inline constexpr int kScanHome = 71;
inline constexpr int kScanUp = 72;
inline constexpr int kScanPageUp = 73;
inline constexpr int kScanLeft = 75;
inline constexpr int kScanRight = 77;
inline constexpr int kScanEnd = 79;
inline constexpr int kScanDown = 80;
inline constexpr int kScanPageDown = 81;
inline constexpr int kScanInsert = 82;
inline constexpr int kScanDelete = 83;
inline constexpr int kScanF11 = 133;
inline constexpr int kScanF12 = 134;

// The key string of an extended key, as a read returns it.
inline std::string ExtendedKey(int scan_code) {
  return std::string{'\0', static_cast<char>(scan_code)};
}

// The key string the pointer stands in for when it is moved in a menu: a
// blank and the scan code, so that it reads as that extended key's scan
// code but never equals a key typed.
inline std::string PointerKey(int scan_code) {
  return std::string{' ', static_cast<char>(scan_code)};
}

}  // namespace qx
