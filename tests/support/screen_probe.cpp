// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/screen_probe.h"

#include "platform/input.h"
#include "platform/text_screen.h"
#include "platform/video.h"

namespace qx::testing {

// Puts the headless machine into a known screen state, types into its keyboard and reads cells
// back. Rows and columns count from 1, pixels from 0.
void StartQuoraxScreen() {
  SetVideoMode(VideoMode::kEga640x350, Picture::kClear);
  SetTextWindow(1, 25);
  SetMousePosition(100, 100);
}

void PushKeys(const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    // The size check keeps a two-character text such as "ab" out of this branch; its characters
    // are pushed one by one.
    if (key.size() == 2 && key[0] == '\0') {
      PushExtendedKey(static_cast<unsigned char>(key[1]));
    } else {
      for (char ch : key) PushKey(static_cast<unsigned char>(ch));
    }
  }
}

std::string CellText(int row, int column, int count) {
  std::string text;
  for (int c = column; c < column + count; ++c) {
    text += static_cast<char>(ReadCellCharacter(row, c));
  }
  return text;
}

bool CellHasColour(int row, int column, int colour) {
  // Row 2, column 3 covers y 14 to 27 and x 16 to 23.
  for (int y = (row - 1) * 14; y < row * 14; ++y) {
    for (int x = (column - 1) * 8; x < column * 8; ++x) {
      if (GetPixel(x, y) == colour) return true;
    }
  }
  return false;
}

}  // namespace qx::testing
