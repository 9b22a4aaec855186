// SPDX-License-Identifier: GPL-3.0-or-later
// Lines broken to fit the 80 columns of the text screen.
#pragma once

#include <string>
#include <vector>

namespace qx {

// Breaks lines longer than `width` after the last blank that fits (a word
// longer than `width` is cut at the edge); an empty line stays one empty line.
std::vector<std::string> WrapLines(const std::vector<std::string>& lines,
                                   size_t width);

}  // namespace qx
