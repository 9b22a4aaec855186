// SPDX-License-Identifier: GPL-3.0-or-later
// Cutting the blanks off both ends of a text, as the programs do with an
// address or a value typed in.
#pragma once

#include <string_view>

namespace qx {

// The text without leading and trailing blanks (' ' only; a tab or another
// control character stays). "" when it holds nothing else.
std::string_view TrimSpaces(std::string_view text);

}  // namespace qx
