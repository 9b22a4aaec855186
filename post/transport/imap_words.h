// SPDX-License-Identifier: GPL-3.0-or-later
// The smallest pieces of IMAP's replies, shared by their readers.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qx::post {

// A number of a reply: decimal digits only, within 64 bits; else nothing.
std::optional<uint64_t> ImapNumber(std::string_view word);

// Two atoms of IMAP, which compare without regard to ASCII case.
bool SameImapWord(std::string_view a, std::string_view b);

}  // namespace qx::post
