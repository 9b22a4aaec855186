// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/games/duration_text.h"

namespace qx::post {

// Cuts the seconds down to whole minutes, hours and days and shows the two largest units: 93900 s
// are 1565 minutes, 26 hours, 1 day, which reads "1 T 2 Std", with the 5 odd minutes dropped.
std::string DurationText(long long seconds) {
  if (seconds < 0) return "?";
  const long long minutes = seconds / 60, hours = minutes / 60,
                  days = hours / 24;
  auto pair = [](long long big, const char* big_unit, long long small,
                 const char* small_unit) {
    std::string text = std::to_string(big) + " " + big_unit;
    if (small > 0) text += " " + std::to_string(small) + " " + small_unit;
    return text;
  };
  if (days > 0) return pair(days, "T", hours % 24, "Std");
  if (hours > 0) return pair(hours, "Std", minutes % 60, "Min");
  return std::to_string(minutes) + " Min";
}

}  // namespace qx::post
