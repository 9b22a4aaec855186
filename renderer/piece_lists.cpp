// SPDX-License-Identifier: GPL-3.0-or-later
#include "renderer/piece_lists.h"

#include <algorithm>
#include <cmath>

#include "common/board_codes.h"
#include "common/number_text.h"
#include "renderer/draw_piece.h"

namespace qx {

// Fills, draws and erases the two piece lists and turns parsed numbers into codes and squares. The
// opponent starts on display squares 1 to 16, the own side on 49 to 64. Drawing finishes the
// opponent's pieces before the own ones.
PieceLists StartingPosition() {
  PieceLists lists;
  for (int column = 0; column < 8; ++column) {
    lists.opponent[1 + column] = kBackRank[column];
    lists.opponent[9 + column] = kPawn;
    lists.own[49 + column] = kPawn;
    lists.own[57 + column] = kBackRank[column];
  }
  return lists;
}

void DrawAllPieces(const PieceLists& lists, const Settings& settings) {
  for (int square = 1; square <= 64; ++square) {
    DrawPiece(lists.opponent[square], square, kOpponentColourCode, settings);
  }
  for (int square = 1; square <= 64; ++square) {
    DrawPiece(lists.own[square], square, kOwnColourCode, settings);
  }
}

void EraseAllPieces(const PieceLists& lists, const Settings& settings) {
  for (int square = 1; square <= 64; ++square) {
    DrawPiece(lists.opponent[square], square, kSquareColourCode, settings);
    DrawPiece(lists.own[square], square, kSquareColourCode, settings);
  }
}

int RoundedValue(double value) {
  constexpr double kLimit = 1e6;
  if (!(value == value)) return 0;  // not a number
  // Clamping keeps the value well within int: 3e9 becomes 1e6. It must follow the test above,
  // since clamp would pass a NaN through.
  return RoundIndex(std::clamp(value, -kLimit, kLimit));
}

int PieceCodeValue(double value) {
  // 2.5 gives 0 instead of being rounded to some piece. A NaN equals nothing, so it gives 0 too.
  return value == std::floor(value) ? RoundedValue(value) : 0;
}

}  // namespace qx
