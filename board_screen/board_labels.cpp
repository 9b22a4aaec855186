// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_screen/board_labels.h"

#include <string>

#include "board_screen/screen_helpers.h"

namespace qx {
namespace {

// Rank digits top to bottom at x 50, each with its leading blank.
void DrawDigits(int first, int step, int colour) {
  for (int k = 0; k < 8; ++k) {
    const int digit = first + step * k;
    DrawLargeText(50, 75 + 32 * k,
                  std::string{' ', static_cast<char>('0' + digit)}, colour);
  }
}

// File letters left to right at y 50.
void DrawLetters(char first, int step, int colour) {
  for (int k = 0; k < 8; ++k) {
    const char letter = static_cast<char>(first + step * k);
    DrawLargeText(95 + 60 * k, 50, std::string(1, letter), colour);
  }
}

}  // namespace

void DrawBoardLabelsOf(BoardSide side, int colour) {
  if (side == BoardSide::kWhite) {
    DrawDigits(8, -1, colour);
    DrawLetters('a', 1, colour);
  } else {
    DrawDigits(1, 1, colour);
    DrawLetters('h', -1, colour);
  }
}

}  // namespace qx
