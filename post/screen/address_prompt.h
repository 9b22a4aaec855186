// SPDX-License-Identifier: GPL-3.0-or-later
// The line in which the user types the address of a new opponent.
#pragma once

#include <optional>
#include <string>

namespace qx::post {

// QUORAX's address field holds 49 characters.
inline constexpr size_t kMaxAddress = 49;

// Asks in row 24 until Enter (the address, blanks around it removed) or
// Esc (nullopt). Takes the printable characters of code page 437 up to
// kMaxAddress, Backspace removes the last one; an empty address is refused.
std::optional<std::string> AskAddress();

}  // namespace qx::post
