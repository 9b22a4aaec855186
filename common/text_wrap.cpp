// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/text_wrap.h"

#include <algorithm>

namespace qx {

std::vector<std::string> WrapLines(const std::vector<std::string>& lines,
                                   size_t width) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    if (line.empty()) out.emplace_back();
    size_t start = 0;
    while (start < line.size()) {
      size_t end = std::min(start + width, line.size());
      if (end < line.size() && line[end] != ' ') {
        // Back to the last blank of the piece, so that no word is cut;
        // a piece without a blank is cut at the edge.
        const size_t blank = line.rfind(' ', end - 1);
        if (blank != std::string::npos && blank > start) end = blank + 1;
      }
      out.push_back(line.substr(start, end - start));
      start = end;
      // A blank right at the break is the break itself.
      if (start < line.size() && line[start] == ' ' && line[start - 1] != ' ')
        ++start;
    }
  }
  return out;
}

}  // namespace qx
