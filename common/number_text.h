// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers as text: the three written forms and the one conversion back.
#pragma once

#include <string>
#include <string_view>

namespace qx {

// As a line of a file: sign position (blank or "-"), digits, one blank: " 0 ".
std::string NumberLine(double value);
// Plain: sign position and digits: " 57", "-3".
std::string NumberText(double value);
// Trimmed: the digits alone: "57", "-3".
std::string NumberTrimmed(double value);

// Leading decimal number of a text: leading blanks skipped, an optional
// sign, digits and a decimal point; stops at the first character that cannot
// continue it; 0 for a text without a number.
double ValueOf(std::string_view text);

// Rounds to the nearest whole number, halves to the even one.
int RoundIndex(double value);

}  // namespace qx
