// SPDX-License-Identifier: GPL-3.0-or-later
// Text wrapped at a column limit, as PGN's export form wants its move text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qx::pgn {

// The words (no blanks inside) joined by single blanks into lines of at most
// `columns` characters, as many words on a line as fit. A word too long for
// a line is cut. No line but the first starts with "%", which a PGN reader
// would skip as an escape: the word before it goes down along, or the cut
// moves. Only a run of more percent signs than fit on a line stays whole, on
// a longer line.
std::vector<std::string> WrapWords(const std::vector<std::string>& words,
                                   size_t columns = 79);

// A text cut at its blanks into words; runs of blanks and control
// characters separate like one blank.
std::vector<std::string> WordsOf(std::string_view text);

}  // namespace qx::pgn
