// SPDX-License-Identifier: GPL-3.0-or-later
// Mail text in any charset to UTF-8, and UTF-8 to code page 437, the
// character set of everything QUORAX reads.
#pragma once

#include <string>
#include <string_view>

namespace qx::post {

// Converts `bytes` in the declared MIME charset to valid UTF-8. ISO-8859-1
// is read as its superset Windows-1252; a missing or unknown charset reads
// valid UTF-8 as UTF-8 and anything else as Windows-1252. Bytes that cannot
// be converted become U+FFFD; nothing is dropped.
std::string ToUtf8(std::string_view bytes, std::string_view charset);

// Converts UTF-8 (invalid sequences first replaced) to code page 437.
// Characters without a glyph there are transliterated ("€" gives "EUR",
// "ő" gives "o"), and what has no transliteration becomes "?", so every
// character leaves a trace. Control codes pass unchanged.
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace qx::post
