// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/transport/imap_words.h"

#include <glib.h>

#include <charconv>

namespace qx::post {

std::optional<uint64_t> ImapNumber(std::string_view word) {
  uint64_t value = 0;
  const auto [end, error] =
      std::from_chars(word.data(), word.data() + word.size(), value);
  // from_chars succeeds on "12a" with 12 and stops at the "a"; only the comparison of `end` turns
  // that down.
  if (error != std::errc() || end != word.data() + word.size() || word.empty())
    return std::nullopt;
  return value;
}

// The sizes come first because the comparison runs over a.size() characters of both.
bool SameImapWord(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         g_ascii_strncasecmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace qx::post
