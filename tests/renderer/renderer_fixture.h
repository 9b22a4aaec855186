// SPDX-License-Identifier: GPL-3.0-or-later
// A headless machine with a temporary drive C holding the renderer's two
// input files, and a board painted the way the start-up program leaves it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/settings.h"
#include "tests/support/drive_test.h"

namespace qx::testing {

using Screen = std::vector<unsigned char>;

class RendererTest : public DriveTest {
 protected:
  RendererTest() : DriveTest({.name = "qxboard-test"}) {}
  void SetUp() override;

  // Writes QRXSETUP.SET (into the install directory) from `settings_`.
  void WriteSettings() { DriveTest::WriteSettings("QUORAX", settings_); }
  // Writes C:\QUORAX.tmp as given, byte for byte.
  void WriteBoardStateText(const std::string& text);
  // The board-state file as the main program writes it: 128 lines, own then
  // opponent piece code per square.
  void WriteBoardState(const std::vector<int>& own,
                       const std::vector<int>& opponent);
  bool BoardStateExists() const;

  // Background colour 3, the 64 squares in their colours, grey grid lines.
  void PaintBoard();
  Screen Snapshot() const;
  void Restore(const Screen& screen);

  std::filesystem::path install_dir_;
  Settings settings_{1, 7, 2, 15, 4};
};

// Piece lists (index 1..64) of the starting position seen by White.
std::vector<int> StartOwn();
std::vector<int> StartOpponent();

}  // namespace qx::testing
