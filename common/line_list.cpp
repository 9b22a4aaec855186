// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/line_list.h"

#include <algorithm>
#include <stdexcept>

namespace qx {

// Changes the character block and its end offsets together, since a line is found only through
// both; lines given here pass push_back's size check one by one.
LineList::LineList(std::initializer_list<std::string_view> lines) {
  for (const std::string_view line : lines) push_back(line);
}

void LineList::clear() {
  text_.clear();
  ends_.clear();
}

void LineList::reserve(size_t lines, size_t bytes) {
  ends_.reserve(lines);
  // Capped because push_back never lets the block grow past this size.
  text_.reserve(std::min(bytes, kMaxBytes));
}

void LineList::ThrowTooLong() {
  throw std::length_error("LineList: more than 4 GiB of lines");
}

std::vector<std::string> LineList::Strings() const {
  return std::vector<std::string>(begin(), end());
}

bool LineList::operator==(const std::vector<std::string>& lines) const {
  return std::equal(begin(), end(), lines.begin(), lines.end());
}

}  // namespace qx
