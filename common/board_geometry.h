// SPDX-License-Identifier: GPL-3.0-or-later
// Where the display squares 1..64 lie on the 640x350 screen, and their colours.
#pragma once

namespace qx {

inline constexpr int kBoardLeft = 70;
inline constexpr int kBoardTop = 60;
inline constexpr int kBoardRight = 550;
inline constexpr int kBoardBottom = 316;
inline constexpr int kSquareWidth = 60;
inline constexpr int kSquareHeight = 32;

struct Point {
  int x;
  int y;
};

inline int SquareRow(int square) { return (square - 1) / 8; }
inline int SquareColumn(int square) { return (square - 1) % 8; }

// Centre of a display square 1..64: (100 + 60k, 76 + 32r).
inline Point SquareCentre(int square) {
  return {100 + 60 * SquareColumn(square), 76 + 32 * SquareRow(square)};
}

// Light when row + column is even.
inline bool IsLightSquare(int square) {
  return (SquareRow(square) + SquareColumn(square)) % 2 == 0;
}

}  // namespace qx
