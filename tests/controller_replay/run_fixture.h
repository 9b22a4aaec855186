// SPDX-License-Identifier: GPL-3.0-or-later
// Test fixture for the menu actions that run whole screens: a fresh headless
// machine in 640x350 with virtual time, a temporary drive C and TMPDIR, a
// configured run whose companions are recorded, and scripted input that is
// fed to the program between its keyboard polls.
#pragma once

#include <gtest/gtest.h>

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

using ScriptedInput = StepInput;

class RunTest : public DriveTest {
 protected:
  RunTest() : DriveTest({.name = "qxrun", .temp_dir = true}) {}
  void SetUp() override {
    DriveTest::SetUp();
    if (HasFatalFailure()) return;
    StartQuoraxScreen();
    run_.companions = &companions_;
    run_.config.crosspoint_dir = "C:\\XP\\";
    run_.config.own_address = "tweiss@example.org";
    run_.config.user_name = "Thomas Weiss";
    run_.config.install_dir = "C:\\QX\\";
  }

  // Feeds the program through ScriptedInput from now on.
  ScriptedInput& Scripted() {
    Machine::Get().SetFrontEnd(&input_);
    return input_;
  }

  // Files under drive C, by relative host path.
  void WriteDriveFile(const std::string& relative, const std::string& bytes) {
    WriteFile(relative, bytes);
  }
  std::string ReadDriveFile(const std::string& relative) const {
    return ReadFile(relative);
  }
  bool DriveFileExists(const std::string& relative) const {
    return Exists(relative);
  }

  // The recorded command lines with InstallDir taken off.
  std::vector<std::string> Commands() const {
    return CommandTails(companions_.commands, run_.config.install_dir);
  }

  RecordingCompanions companions_;
  Controller run_;

 private:
  ScriptedInput input_{1000};
};

inline const std::string& kLeftKey = kLeft;
inline const std::string& kRightKey = kRight;

}  // namespace qx::testing
