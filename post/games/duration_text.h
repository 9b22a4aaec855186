// SPDX-License-Identifier: GPL-3.0-or-later
// Durations as the post office shows them: "3 T 4 Std", "5 Std 12 Min",
// "45 Min".
#pragma once

#include <string>

namespace qx::post {

// Days and hours from a day on, hours and minutes from an hour on, else
// minutes (rounded down; "0 Min" under a minute). A zero second unit is
// left out ("2 T"). Negative (unknown) gives "?".
std::string DurationText(long long seconds);

}  // namespace qx::post
