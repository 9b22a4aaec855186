// SPDX-License-Identifier: GPL-3.0-or-later
// Text wrapped at a column limit, as PGN's export form wants it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qx::pgn {

// The words (no blanks inside) joined by single blanks into lines of at
// most `columns` characters; a longer word stands alone on its line.
std::vector<std::string> WrapWords(const std::vector<std::string>& words,
                                   size_t columns = 80);

// A text cut at its blanks into words; runs of blanks and control
// characters separate like one blank.
std::vector<std::string> WordsOf(std::string_view text);

}  // namespace qx::pgn
