// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/idle/watch_timing.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <iterator>
#include <string_view>

namespace qx::post {
namespace {

// Gives a watch the time after which it renews its IDLE and the pause before its next try.
constexpr std::chrono::seconds kRenewAfter{25 * 60};
constexpr int kRetrySeconds[] = {2, 10, 30, 60, 120, 300};

}  // namespace

std::chrono::seconds IdleRenewAfter() {
  const char* text = std::getenv("QX_IDLE_RENEW_SECONDS");
  if (text == nullptr) return kRenewAfter;
  const std::string_view value = text;
  int seconds = 0;
  const auto [end, error] =
      std::from_chars(value.data(), value.data() + value.size(), seconds);
  // The whole value must be a number from 1 to 1500: "90" is taken, while "90s", "0", "1501" and
  // an empty value fall back to 25 minutes.
  if (error != std::errc() || end != value.data() + value.size() ||
      seconds < 1 || std::chrono::seconds(seconds) > kRenewAfter)
    return kRenewAfter;
  return std::chrono::seconds(seconds);
}

int RetrySeconds(int failures) {
  constexpr int kSteps = static_cast<int>(std::size(kRetrySeconds));
  // 0 failures give 2 seconds, 3 give 60, and 5 or more stay at 300; clamp keeps the index inside
  // the table.
  return kRetrySeconds[std::clamp(failures, 0, kSteps - 1)];
}

}  // namespace qx::post
