// SPDX-License-Identifier: GPL-3.0-or-later
// A mail's date as the post office shows it: "14.03.1998 19:42", local time.
#pragma once

#include <string>

namespace qx::post {

// Sixteen blanks for 0 (unknown) or a time that cannot be shown.
std::string DateText(long long unix_s);

}  // namespace qx::post
