// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_screen/board_labels.h"

#include <string>

#include "board_screen/screen_helpers.h"
#include "platform/colours.h"

namespace qx {
namespace {

// Rank digits top to bottom at x 50, each with its leading blank.
void DrawDigits(int first, int step, int colour) {
  // k counts the board's rows from the top, so `first` is the digit of the top row and `step` its
  // change per row downwards.
  for (int k = 0; k < 8; ++k) {
    const int digit = first + step * k;
    // Rows lie 32 pixels apart, so y runs from 75 to 299. The leading blank takes one 8-pixel
    // cell, which puts the digit itself at x 58.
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

std::string OpponentLabel(const std::string& address) {
  if (address.size() <= 30) return address;
  // 26 characters plus the four of "[..]" make 30, so a shortened label is no longer than the
  // longest address shown whole.
  return address.substr(0, 26) + "[..]";
}

void DrawBoardTitle(const std::string& text) {
  constexpr LargeTextStyle kTitleStyle{.scale = 3, .row_gap = 1};
  // The shadow lies 2 pixels right and 3 down and has to come first, because the red letters must
  // cover it where the two overlap.
  DrawLargeText(32, 13, text, kDarkGrey, kTitleStyle);
  DrawLargeText(30, 10, text, kRed, kTitleStyle);
}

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
