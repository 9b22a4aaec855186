// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/command_tail.h"

namespace qx {

std::string NormaliseTail(std::string_view tail) {
  // DOS ends the tail at its carriage return (a line of a CR LF script).
  tail = tail.substr(0, tail.find('\r'));
  size_t start = tail.find_first_not_of(' ');
  std::string result(start == std::string_view::npos ? std::string_view()
                                                     : tail.substr(start));
  for (char& ch : result) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  return result;
}

}  // namespace qx
