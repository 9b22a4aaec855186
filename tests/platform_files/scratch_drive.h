// SPDX-License-Identifier: GPL-3.0-or-later
// Test fixture: an empty temporary directory as drive C (QUORAX_DRIVE_C),
// with helpers to lay out host files in it; removed after the test. No
// machine is created: these tests look at files and paths only.
#pragma once

#include <string>

#include "platform/run_error.h"
#include "tests/support/drive_test.h"

namespace qx::testing {

class ScratchDrive : public DriveTest {
 protected:
  ScratchDrive() : DriveTest({.name = "qxfiles", .machine = false}) {}

  std::string DriveName() const override { return "drive_c"; }

  void Put(const std::string& relative, const std::string& bytes) {
    WriteFile(relative, bytes);
  }
  std::string Get(const std::string& relative) const {
    return ReadFile(relative);
  }
  // Host path of a file of drive C.
  std::string Host(const std::string& relative) const {
    return (drive() / relative).string();
  }
};

// Runs the body and gives the run-time error number it threw, 0 for none.
template <typename Body>
int ErrorOf(Body body) {
  try {
    body();
  } catch (const RunError& error) {
    return error.code();
  }
  return 0;
}

}  // namespace qx::testing
