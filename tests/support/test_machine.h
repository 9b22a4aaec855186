// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh machine for a unit test: nobody types on it, so a wait for a key
// that no test fed fails with std::logic_error instead of hanging the test.
#pragma once

#include "platform/machine.h"
#include "tests/support/test_machine.h"

namespace qx {

// Machine::CreateNew(clock), set to UnfedKeyWait::kFail.
inline Machine& CreateTestMachine(Clock clock = Clock::kVirtual) {
  Machine& machine = Machine::CreateNew(clock);
  machine.set_unfed_key_wait(UnfedKeyWait::kFail);
  return machine;
}

}  // namespace qx
