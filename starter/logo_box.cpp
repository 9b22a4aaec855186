// SPDX-License-Identifier: GPL-3.0-or-later
#include "starter/logo_box.h"

#include "platform/video.h"
#include "starter/word_logo.h"

namespace qx {
namespace {

// Four lines from (x, y): 243 right, 40 down, 243 left, 40 up.
void DrawBoxOutline(int x, int y, int colour) {
  DrawLine(x, y, x + 243, y, colour);
  DrawLine(x + 243, y, x + 243, y + 40, colour);
  DrawLine(x + 243, y + 40, x, y + 40, colour);
  DrawLine(x, y + 40, x, y, colour);
}

}  // namespace

void DrawScreenBackground() { FillRect(0, 0, 640, 480, kBackgroundColour); }

void DrawLogoBox() {
  DrawBoxOutline(391, 5, kBlue);
  DrawBoxOutline(kLogoBoxLeft, kLogoBoxTop, kYellow);
  // Also covers the blue outline's right and bottom edges, which lie inside
  // the yellow rectangle.
  FloodFill(395, 10, kBackgroundColour, kYellow);
  DrawWordLogo(kLogoBoxLeft + 4, kLogoBoxRight - 4);
}

}  // namespace qx
