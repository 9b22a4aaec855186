// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/step_input.h"

#include <stdexcept>

namespace qx::testing {

// Compares the machine's idle poll count with the last one seen, so pumps without a new idle poll
// use up no step.
void StepInput::Pump() {
  const uint64_t polls = Machine::Get().state().idle_polls;
  if (polls == seen_polls_) return;
  seen_polls_ = polls;
  if (steps_.empty()) {
    if (++idle_ > idle_limit_) throw std::logic_error("no more input steps");
    return;
  }
  idle_ = 0;
  // Taken off the queue before it runs, so a step may itself add further steps.
  std::function<void()> step = std::move(steps_.front());
  steps_.pop_front();
  step();
}

}  // namespace qx::testing
