// SPDX-License-Identifier: GPL-3.0-or-later
// Input fed to a program in steps: the front-end of tests that run whole
// screens on the headless machine.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include "platform/machine.h"

namespace qx::testing {

// Runs the next step each time the keyboard is polled (or a key awaited)
// with nothing waiting, so that a step can look at the screen the program
// waits on, and pointer moves, buttons and keys arrive in a known order.
// With no step left for more than `idle_limit` such polls in a row it throws
// std::logic_error instead of letting the program wait for ever.
class StepInput : public FrontEnd {
 public:
  explicit StepInput(int idle_limit) : idle_limit_(idle_limit) {}
  void Add(std::function<void()> step) { steps_.push_back(std::move(step)); }
  void Pump() override;
  void Beep() override {}

 private:
  std::deque<std::function<void()>> steps_;
  uint64_t seen_polls_ = 0;
  int idle_ = 0;
  int idle_limit_;
};

}  // namespace qx::testing
