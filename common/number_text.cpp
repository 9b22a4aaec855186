// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/number_text.h"

#include <cfenv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace qx {

// Converts numbers to text and back. The line and trimmed forms both build on the plain form,
// whose first character is the sign position, and differ only in the blanks around the digits.
// Reading tries a quick path for short whole numbers and falls back to collecting the characters
// for strtod.
std::string NumberText(double value) {
  std::string sign = value < 0 ? "-" : " ";
  double magnitude = std::fabs(value);
  char digits[64];
  // Whole numbers below 1e15 print in full; "%.7G" would make 12345678 into "1.234568E+07".
  if (magnitude == std::floor(magnitude) && magnitude < 1e15) {
    std::snprintf(digits, sizeof digits, "%.0f", magnitude);
  } else {
    // Single precision, as the runtime printed it: ".5", not "0.5".
    std::snprintf(digits, sizeof digits, "%.7G", magnitude);
    if (digits[0] == '0' && digits[1] == '.') return sign + (digits + 1);
  }
  return sign + digits;
}

std::string NumberLine(double value) { return NumberText(value) + " "; }

std::string NumberTrimmed(double value) {
  std::string text = NumberText(value);
  // Only the blank of the sign position goes; a minus stays.
  return text[0] == ' ' ? text.substr(1) : text;
}

double ValueOf(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  {
    // Whole numbers of up to 15 digits, the common case, are exact in a
    // double: no need for the text conversion.
    size_t j = i;
    const bool minus = j < text.size() && text[j] == '-';
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const size_t first = j;
    double whole = 0;
    while (j < text.size() && j - first < 15 && text[j] >= '0' &&
           text[j] <= '9') {
      whole = whole * 10 + (text[j] - '0');
      ++j;
    }
    // A 16th digit or a point sends the text to the slow path, which starts again at the sign:
    // "12.5" stops here at the point.
    const bool more = j < text.size() &&
                      ((text[j] >= '0' && text[j] <= '9') || text[j] == '.');
    if (j > first && !more) return minus ? -whole : whole;
  }
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    number += text[i++];
  bool point = false;
  bool digits = false;
  while (i < text.size()) {
    char ch = text[i];
    if (ch >= '0' && ch <= '9') {
      digits = true;
    } else if (ch == '.' && !point) {
      // A second point ends the number: "1.2.3" gives 1.2.
      point = true;
    } else {
      break;
    }
    number += ch;
    ++i;
  }
  // A lone sign or point counts as no number.
  if (!digits) return 0;
  return std::strtod(number.c_str(), nullptr);
}

int RoundIndex(double value) {
  if (std::isnan(value)) return 0;
  // Converting a double outside the range of int is undefined, so such values are clamped before
  // the cast, and NaN has already become 0. In range, 2.5 gives 2 and 3.5 gives 4.
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  // nearbyint rounds halves to even in the default rounding mode.
  return static_cast<int>(std::nearbyint(value));
}

}  // namespace qx
