// SPDX-License-Identifier: GPL-3.0-or-later
// The sender line of the mail copy QUORAX was started on: the address that
// "Neues Spiel" offers.
#pragma once

#include <string>
#include <string_view>

#include "common/text_reader.h"

namespace qx {

// The sender's address from the mail copy, read item by item from its start:
// each item containing "ABSENDER" (any case) gives the text after its first
// colon (the whole item without one), trimmed, cut before a "(" and trimmed
// again; such a cut ends the scan, otherwise a later item replaces the
// address. "" when there is no such item. An empty mail: 62.
std::string SenderAddress(std::string_view mail_path);
// The same from an open reader at the mail's start.
std::string SenderAddress(TextReader& reader);

}  // namespace qx
