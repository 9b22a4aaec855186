// SPDX-License-Identifier: GPL-3.0-or-later
// Small text helpers shared by the readers of mails and message files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qx {

// The lines of a text; a line ends at LF, a CR before it is dropped. A
// final line end gives no empty line after it.
std::vector<std::string> SplitTextLines(std::string_view text);

// The text without leading and trailing blanks and tabs.
std::string_view TrimBlanks(std::string_view text);

// The text with A to Z as a to z, every other byte as it is: addresses and
// folder names compared without regard to case.
std::string AsciiLower(std::string_view text);

}  // namespace qx
