// SPDX-License-Identifier: GPL-3.0-or-later
// A plan file is the user's (or anyone's) text: reading it never crashes,
// and a plan read is written and read back as the same plan: the same
// moves, answers and messages.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "post/plans/game_plan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<qx::post::GamePlan> plan =
      qx::post::ReadGamePlan(text, error);
  if (!plan) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  const std::string written = qx::post::WriteGamePlan(*plan);
  const std::optional<qx::post::GamePlan> again =
      qx::post::ReadGamePlan(written, error);
  if (!again ||
      qx::post::DescribeGamePlan(*again) != qx::post::DescribeGamePlan(*plan) ||
      again->position.Fen() != plan->position.Fen())
    std::abort();
  return 0;
}
