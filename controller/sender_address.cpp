// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/sender_address.h"

#include <cctype>

#include "common/blank_trim.h"
#include "common/text_reader.h"

namespace qx {

namespace {

// Finds the sender's address by scanning the mail item by item, comparing an upper-case copy so
// that the item itself keeps its case for the address.
bool ContainsSenderWord(std::string_view item) {
  std::string upper(item);
  for (char& ch : upper) {
    ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  }
  return upper.find("ABSENDER") != std::string::npos;
}

}  // namespace

std::string SenderAddress(std::string_view mail_path) {
  TextReader reader(mail_path);
  return SenderAddress(reader);
}

std::string SenderAddress(TextReader& reader) {
  std::string address;
  do {
    const std::string item = reader.ReadItem();
    // In a do-while loop this still runs the AtEnd test, so a last item without the word ends the
    // scan.
    if (!ContainsSenderWord(item)) continue;
    const size_t colon = item.find(':');
    address = TrimSpaces(colon == std::string::npos
                             ? std::string_view(item)
                             : std::string_view(item).substr(colon + 1));
    // "Absender: X@Y (Z)" has become "X@Y (Z)" here and ends as "X@Y"; with nothing before the
    // parenthesis the result is empty, even after an earlier match.
    const size_t paren = address.find('(');
    if (paren != std::string::npos) {
      address =
          std::string(TrimSpaces(std::string_view(address).substr(0, paren)));
      break;
    }
  } while (!reader.AtEnd());
  return address;
}

}  // namespace qx
