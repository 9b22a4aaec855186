// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/renderer/renderer_fixture.h"

#include <cstring>

#include "common/board_geometry.h"
#include "platform/machine.h"
#include "platform/video.h"

namespace qx::testing {

// Gives each renderer test a drive with configuration and settings files and a painted, empty
// board on the screen. The board is painted with the colours held in settings_, so what a run
// draws can be compared with it pixel by pixel. Snapshot and Restore copy the whole graphics
// memory, while the board-state helpers write and look for the file that passes a position to the
// renderer. Position lists are indexed by square number from 1 to 64.
void RendererTest::SetUp() {
  DriveTest::SetUp();
  // A fatal failure in the base SetUp only leaves that function, so it has to be checked here
  // before the drive is used.
  if (HasFatalFailure()) return;
  install_dir_ = drive() / "QUORAX";
  WriteConfig(Config{"C:\\XP\\", "user@example.org", "User Name",
                     "C:\\QUORAX\\", "extra"});
  WriteSettings();
  PaintBoard();
}

void RendererTest::WriteBoardStateText(const std::string& text) {
  WriteFile("QUORAX.tmp", text);
}

// Both lists need at least 65 entries, as index 64 is read. The file alternates own and opponent
// for each square, 128 numbers in all; the starting position begins with 0 and 2 for square 1.
void RendererTest::WriteBoardState(const std::vector<int>& own,
                                   const std::vector<int>& opponent) {
  std::string text;
  for (int square = 1; square <= 64; ++square) {
    text += " " + std::to_string(own[square]) + " \r\n";
    text += " " + std::to_string(opponent[square]) + " \r\n";
  }
  WriteBoardStateText(text);
}

bool RendererTest::BoardStateExists() const { return Exists("QUORAX.tmp"); }

void RendererTest::PaintBoard() {
  SetVideoMode(VideoMode::kEga640x350, Picture::kClear);
  FillRect(0, 0, kScreenWidth - 1, kScreenHeight - 1, 3);
  for (int square = 1; square <= 64; ++square) {
    const Point c = SquareCentre(square);
    // Squares are 60 by 32 pixels apart, but each rectangle is 61 by 33, so neighbours share an
    // edge. The grid lines are therefore drawn after all the squares.
    FillRect(c.x - 30, c.y - 16, c.x + 30, c.y + 16,
             IsLightSquare(square) ? settings_.light_square_colour
                                   : settings_.dark_square_colour);
  }
  // Nine lines each way enclose eight squares.
  for (int n = 0; n <= 8; ++n) {
    DrawLine(kBoardLeft + 60 * n, kBoardTop, kBoardLeft + 60 * n, kBoardBottom,
             8);
    DrawLine(kBoardLeft, kBoardTop + 32 * n, kBoardRight, kBoardTop + 32 * n,
             8);
  }
}

Screen RendererTest::Snapshot() const {
  const auto& ega = Machine::Get().state().ega;
  // sizeof counts bytes and serves as the element count here, which holds as long as a pixel is
  // one byte.
  return Screen(&ega[0][0], &ega[0][0] + sizeof(ega));
}

// Copies a full screen's bytes, so the argument must be as large as a Snapshot. The video mode is
// not touched.
void RendererTest::Restore(const Screen& screen) {
  auto& ega = Machine::Get().state().ega;
  std::memcpy(&ega[0][0], screen.data(), sizeof(ega));
}

std::vector<int> StartOwn() {
  // Entry 0 is unused, so that the index is the square number.
  std::vector<int> own(65, 0);
  const int back[8] = {2, 3, 4, 5, 6, 4, 3, 2};
  for (int k = 0; k < 8; ++k) {
    own[49 + k] = 1;
    own[57 + k] = back[k];
  }
  return own;
}

std::vector<int> StartOpponent() {
  std::vector<int> opponent(65, 0);
  const int back[8] = {2, 3, 4, 5, 6, 4, 3, 2};
  for (int k = 0; k < 8; ++k) {
    // The back row has the same order as in StartOwn, so equal pieces face each other, such as the
    // two 5s on squares 4 and 60.
    opponent[1 + k] = back[k];
    opponent[9 + k] = 1;
  }
  return opponent;
}

}  // namespace qx::testing
