// Names of keys in session scripts ("Enter", "Up", "F1", "Ctrl+B", "x", "ä").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qx {

// The bytes the keyboard puts into the key ring for a named key: one code,
// or 0 and the scan code for an extended key. A single character (UTF-8)
// stands for itself in code page 437. nullopt for an unknown name.
std::optional<std::string> KeyBytes(std::string_view name);

}  // namespace qx
