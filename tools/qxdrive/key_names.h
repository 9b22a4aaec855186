// SPDX-License-Identifier: GPL-3.0-or-later
// Names of keys in session scripts ("Enter", "Up", "F1", "Ctrl+B", "x", "ä").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qx {

// Script text (UTF-8) in code page 437, including the graphic characters the
// screen shows for codes 1..31 and 127 ("►" is 16, "◄" 17); a character
// without a code becomes '?'.
std::string ScriptTextToCp437(std::string_view utf8);

// The bytes the keyboard puts into the key ring for a named key: one code,
// or 0 and the scan code for an extended key. A single character (UTF-8)
// stands for itself in code page 437. nullopt for an unknown name.
std::optional<std::string> KeyBytes(std::string_view name);

}  // namespace qx
