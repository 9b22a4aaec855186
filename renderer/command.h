// SPDX-License-Identifier: GPL-3.0-or-later
// The renderer's command tail: which of the five forms it is, and the three
// numbers of the single-piece form.
#pragma once

#include <string_view>

namespace qx {

enum class RendererForm {
  kStartHint,    // empty tail
  kKomplett,     // "/KOMPLETT": the starting position
  kTemp,         // "/TEMP": draw the board-state file's pieces
  kTempClear,    // "/TEMPCLEAR": erase the board-state file's pieces
  kSinglePiece,  // anything else: piece code, square, colour code
};

// The form of a normalised tail: the switches are compared with the whole
// tail, exactly.
RendererForm FormOf(std::string_view tail);

struct SinglePiece {
  int piece_code = 0;
  int square = 0;
  int colour_code = 0;
  bool operator==(const SinglePiece&) const = default;
};

// Reads the single-piece form character by character: the text before the
// first comma is the piece code; at the second and every later comma the
// text since the previous comma becomes the square and the colour code
// becomes the value of the tail's last character. Text after the last comma
// is dropped. With fewer than two commas the square stays 0. A piece code
// that is not a whole number reads as 0 (nothing is drawn); the square is
// rounded.
SinglePiece ParseSinglePiece(std::string_view tail);

}  // namespace qx
