// SPDX-License-Identifier: GPL-3.0-or-later
// A temp drive C with a configuration and settings for QXSTART, on a fresh
// headless machine with virtual time, and a front-end that watches the screen.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/settings.h"
#include "platform/machine.h"
#include "tests/support/drive_test.h"

namespace qx::testing {

// Calls a hook at every pump of the machine (keyboard polls, retraces,
// pauses), so tests can look at the screen between the steps of a run.
class WatchingFrontEnd : public FrontEnd {
 public:
  std::function<void()> on_pump;
  void Pump() override {
    if (on_pump) on_pump();
  }
  void Beep() override {}
};

class StarterTest : public DriveTest {
 protected:
  StarterTest() : DriveTest({.name = "qxstart-test"}) {}
  void SetUp() override;

  // Writes InstallDir + "QRXSETUP.SET" from settings_.
  void WriteSettings() { DriveTest::WriteSettings("QUORAX", settings_); }
  // A palette file of the given numbers, one per line.
  void WritePalette(const std::vector<long>& numbers);
  // A palette whose entry i is red i % 64, green (i / 4) % 64, blue 1.
  void WriteTestPalette();
  static long TestPaletteNumber(int entry);
  void WritePicture(const std::vector<uint8_t>& bytes);
  // A full-screen picture file (A000:0000, 64000 bytes) whose pixel at
  // offset i holds i % 251.
  void WriteTestPicture();

  // Fills the whole 640x350 plane with a pattern of all 16 colours.
  static void PaintPattern();
  static int PatternColour(int x, int y) { return (x * 7 + y * 3) % 16; }

  Machine& machine() { return Machine::Get(); }
  MachineState& state() { return Machine::Get().state(); }

  std::filesystem::path install_dir_;
  Settings settings_{2, 7, 6, 15, 0};
  WatchingFrontEnd front_end_;
};

}  // namespace qx::testing
