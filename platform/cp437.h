// SPDX-License-Identifier: GPL-3.0-or-later
// Conversion between code page 437 (all user-visible text) and UTF-8 (the
// host).
#pragma once

#include <string>
#include <string_view>

namespace qx {

// Every byte 0..255 maps to one Unicode character (control codes 1..31 and
// 127 to their graphic glyphs, 0 to a blank).
std::string Cp437ToUtf8(std::string_view cp437);

// Characters without a code-page-437 code become '?'. Control codes below 32
// pass unchanged.
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace qx
