// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/blank_trim.h"

namespace qx {

// Narrows the view to its first and last non-blank without copying, so the caller's text must
// outlive the result.
std::string_view TrimSpaces(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace qx
