// SPDX-License-Identifier: GPL-3.0-or-later
// Command-tail rules of the companions.
#pragma once

#include <string>
#include <string_view>

namespace qx {

// Up to a carriage return; leading blanks (code 32) removed, a..z
// upper-cased, trailing blanks kept.
std::string NormaliseTail(std::string_view tail);

}  // namespace qx
