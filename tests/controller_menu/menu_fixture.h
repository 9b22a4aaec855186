// SPDX-License-Identifier: GPL-3.0-or-later
// Test fixture for the move entry and the menu actions: a fresh headless
// machine in 640x350 with virtual time, a temporary drive C with CrossPoint's
// Autoexec directory, a configured run whose companion commands are recorded,
// and input that is fed in steps whenever the program finds nothing to read.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "controller/companions.h"
#include "controller/controller.h"
#include "platform/machine.h"
#include "tests/support/command_tails.h"
#include "tests/support/drive_test.h"
#include "tests/support/keys.h"
#include "tests/support/screen_probe.h"
#include "tests/support/step_input.h"

namespace qx::testing {

class MenuTest : public DriveTest {
 protected:
  MenuTest() : DriveTest({.name = "qxmenu", .temp_dir = true}) {}
  void SetUp() override;

  // A step that pushes keys once the program waits for input.
  void Then(std::vector<std::string> keys);
  // A step that runs any check or action once the program waits.
  void ThenDo(std::function<void()> step);

  // The cursor keys from one square to another; from 57, where the entry
  // starts, when only the target is given.
  static std::vector<std::string> CursorPath(int from, int to);
  static std::vector<std::string> CursorTo(int square) {
    return CursorPath(57, square);
  }

  // The recorded command lines without InstallDir.
  std::vector<std::string> Commands() const {
    return CommandTails(companions_.commands, run_.config.install_dir);
  }

  // The display square whose four frame edges all show the colour, or 0.
  static int FramedSquare(int colour);

  void WriteDriveFile(const std::string& relative, const std::string& bytes) {
    WriteFile(relative, bytes);
  }
  std::string ReadDriveFile(const std::string& relative) const {
    return ReadFile(relative);
  }
  std::vector<std::string> AutoexecEntries() const;

  // An empty board with the given pieces of both sides (display squares).
  void Position(std::initializer_list<std::pair<int, int>> own,
                std::initializer_list<std::pair<int, int>> opponent);

  RecordingCompanions companions_;
  Controller run_;
  StepInput input_{2000};
};

}  // namespace qx::testing
