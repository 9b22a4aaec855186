// Test fixture for the menu actions that run whole screens: a fresh headless
// machine in 640x350 with virtual time, a temporary drive C and TMPDIR, a
// configured run whose companions are recorded, and scripted input that is
// fed to the program between its keyboard polls.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "controller/companions.h"
#include "controller/controller.h"
#include "platform/machine.h"
#include "tests/support/drive_test.h"
#include "tests/support/screen_probe.h"

namespace qx::testing {

// Runs one step at each keyboard poll or key wait that finds nothing to
// read (the pauses after a button do not count), so that pointer moves,
// buttons and keys reach the program in a known order. With no step left it
// fails instead of letting the program wait for ever.
class ScriptedInput : public FrontEnd {
 public:
  void Add(std::function<void()> step) { steps_.push_back(std::move(step)); }
  void Pump() override {
    const uint64_t polls = Machine::Get().state().idle_polls;
    if (polls == seen_polls_) return;
    seen_polls_ = polls;
    if (steps_.empty()) {
      if (++idle_ > 1000) throw std::logic_error("scripted input exhausted");
      return;
    }
    std::function<void()> step = std::move(steps_.front());
    steps_.pop_front();
    step();
  }
  void Beep() override {}

 private:
  std::deque<std::function<void()>> steps_;
  uint64_t seen_polls_ = 0;
  int idle_ = 0;
};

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
  std::string ReadDriveFile(const std::string& relative) const { return ReadFile(relative); }
  bool DriveFileExists(const std::string& relative) const { return Exists(relative); }

  // The recorded command lines with InstallDir taken off.
  std::vector<std::string> Commands() const {
    std::vector<std::string> tails;
    for (const std::string& line : companions_.commands) {
      tails.push_back(line.rfind(run_.config.install_dir, 0) == 0
                          ? line.substr(run_.config.install_dir.size())
                          : "(elsewhere) " + line);
    }
    return tails;
  }

  RecordingCompanions companions_;
  Controller run_;

 private:
  ScriptedInput input_;
};

inline const std::string kLeftKey = std::string(1, '\0') + "K";
inline const std::string kRightKey = std::string(1, '\0') + "M";
inline const std::string kEnter = "\r";
inline const std::string kEsc = "\x1b";

}  // namespace qx::testing
