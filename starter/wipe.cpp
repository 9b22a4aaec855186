// SPDX-License-Identifier: GPL-3.0-or-later
#include "starter/wipe.h"

#include "common/pause.h"
#include "platform/video.h"

namespace qx {

// Closes the screen with mirrored pairs of columns, five pairs a step, until both sides overlap in
// the middle.
std::array<int, 10> WipeColumns(int x) {
  std::array<int, 10> columns{};
  for (int k = 0; k < 5; ++k) {
    columns[2 * k] = x + k;
    // At x = 0 this gives 321 down to 317; 321 and 320 lie beyond the last column, 319.
    columns[2 * k + 1] = 321 - (x + k);
  }
  return columns;
}

void Wipe() {
  for (int x = 0; x <= 160; x += 5) {
    for (int column : WipeColumns(x))
      VgaVerticalLine(column, 0, 200, kWipeColour);
    Pause(0.01f);
  }
}

}  // namespace qx
