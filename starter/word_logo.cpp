// SPDX-License-Identifier: GPL-3.0-or-later
#include "starter/word_logo.h"

#include <cmath>
#include <numbers>

#include "platform/video.h"
#include "starter/logo_box.h"

namespace qx {
namespace {

constexpr int kTop = 15;
constexpr int kBottom = 37;
constexpr int kMiddle = (kTop + kBottom) / 2;
constexpr int kUnderlineY = 40;  // two pixel rows
constexpr int kStroke = 4;
constexpr int kLetterWidth = 21;
constexpr int kLetters = 7;
constexpr int kEmblemWidth = 33;

// An arc of an axis-parallel ellipse from angle from_deg to to_deg (0 is to
// the right, 90 down), stroke pixels thick towards the centre, set pixel by
// pixel.
void DrawArc(int cx, int cy, int rx, int ry, int from_deg, int to_deg,
             int stroke, int colour) {
  for (int k = 0; k < stroke; ++k) {
    const double a = rx - k;
    const double b = ry - k;
    // Steps fine enough that neighbouring pixels of the curve touch.
    const int steps = 8 * (rx + ry) * (to_deg - from_deg) / 90 + 1;
    for (int i = 0; i <= steps; ++i) {
      const double deg = from_deg + (to_deg - from_deg) * double(i) / steps;
      const double t = deg * std::numbers::pi / 180.0;
      PutPixel(cx + static_cast<int>(std::lround(a * std::cos(t))),
               cy + static_cast<int>(std::lround(b * std::sin(t))), colour);
    }
  }
}

// A stroke of kStroke pixels, widened to the right of the line.
void Stroke(int x1, int y1, int x2, int y2) {
  for (int k = 0; k < kStroke; ++k)
    DrawLine(x1 + k, y1, x2 + k, y2, kLogoColour);
}

void Stem(int x, int y1, int y2) {
  FillRect(x, y1, x + kStroke - 1, y2, kLogoColour);
}

void Bar(int x1, int x2, int y) {
  FillRect(x1, y, x2, y + kStroke - 1, kLogoColour);
}

void LetterM(int x) {
  Stem(x, kTop, kBottom);
  Stem(x + kLetterWidth - kStroke, kTop, kBottom);
  Stroke(x, kTop, x + 8, kMiddle + 4);
  Stroke(x + 9, kMiddle + 4, x + 17, kTop);
}

void LetterO(int x) {
  DrawArc(x + 10, kMiddle, 10, 11, 0, 360, kStroke, kLogoColour);
}

void LetterR(int x) {
  Stem(x, kTop, kBottom);
  Bar(x, x + 10, kTop);
  Bar(x, x + 10, kMiddle - 1);
  DrawArc(x + 10, kTop + 6, 8, 6, -90, 90, kStroke, kLogoColour);
  Stroke(x + 8, kMiddle + 2, x + 17, kBottom);
}

void LetterN(int x) {
  Stem(x, kTop, kBottom);
  Stem(x + kLetterWidth - kStroke, kTop, kBottom);
  Stroke(x, kTop, x + kLetterWidth - kStroke, kBottom);
}

void LetterV(int x) {
  Stroke(x, kTop, x + 8, kBottom);
  Stroke(x + 9, kBottom, x + 17, kTop);
}

void LetterA(int x) {
  Stroke(x, kBottom, x + 8, kTop);
  Stroke(x + 9, kTop, x + 17, kBottom);
  Bar(x + 5, x + 15, kMiddle + 3);
}

void LetterE(int x) {
  Stem(x, kTop, kBottom);
  Bar(x, x + kLetterWidth - 1, kTop);
  Bar(x, x + kLetterWidth - 5, kMiddle - 1);
  Bar(x, x + kLetterWidth - 1, kBottom - kStroke + 1);
}

// A pawn inside a ring: the ring between two ellipses filled, the pawn's
// head and body outlined and filled.
void Emblem(int left) {
  const int cx = left + kEmblemWidth / 2;
  const int cy = kMiddle;
  DrawEllipse(cx, cy, 16, kLogoColour);
  DrawEllipse(cx, cy, 11, kLogoColour);
  FloodFill(cx - 14, cy, kLogoColour, kLogoColour);
  DrawEllipse(cx, cy - 4, 3, kLogoColour);
  FloodFill(cx, cy - 4, kLogoColour, kLogoColour);
  DrawLine(cx - 2, cy - 1, cx + 2, cy - 1, kLogoColour);
  DrawLine(cx + 2, cy - 1, cx + 5, cy + 5, kLogoColour);
  DrawLine(cx + 5, cy + 5, cx - 5, cy + 5, kLogoColour);
  DrawLine(cx - 5, cy + 5, cx - 2, cy - 1, kLogoColour);
  FloodFill(cx, cy + 3, kLogoColour, kLogoColour);
}

}  // namespace

void DrawWordLogo(int left, int right) {
  Emblem(left);
  // The letters end flush with the right edge; what is left between the
  // emblem and the first letter is spread over the gaps.
  const int letters_left = left + kEmblemWidth + 7;
  const int gap =
      (right + 1 - letters_left - kLetters * kLetterWidth) / (kLetters - 1);
  void (*const letters[kLetters])(int) = {LetterM, LetterO, LetterR, LetterV,
                                          LetterA, LetterN, LetterE};
  for (int i = 0; i < kLetters; ++i) {
    const int x =
        right + 1 - (kLetters - i) * kLetterWidth - (kLetters - 1 - i) * gap;
    letters[i](x);
  }
  DrawLine(left, kUnderlineY, right, kUnderlineY, kLogoColour);
  DrawLine(left, kUnderlineY + 1, right, kUnderlineY + 1, kLogoColour);
}

}  // namespace qx
