// SPDX-License-Identifier: GPL-3.0-or-later
// Test fixture: a fresh headless machine with virtual time and an empty
// temporary drive C, removed after the test.
#pragma once

#include "tests/support/drive_test.h"

namespace qx::testing {

class TempDriveTest : public DriveTest {
 protected:
  TempDriveTest() : DriveTest({.name = "qxcore"}) {}
};

}  // namespace qx::testing
