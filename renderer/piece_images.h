// SPDX-License-Identifier: GPL-3.0-or-later
// The six piece images: their points relative to the image origin, and the
// closing steps (fills and the pawn's circle) drawn after the points.
#pragma once

#include <optional>
#include <span>

#include "platform/video.h"

namespace qx {

using Offset = PixelOffset;

enum class ClosingKind { kFill, kCircle };

// A fill seeded at `at`, or a circle around `at` with the given radius.
struct ClosingStep {
  ClosingKind kind;
  Offset at;
  int radius = 0;
};

struct PieceImage {
  std::span<const Offset> points;        // every "#" and "*" of the grid
  std::span<const ClosingStep> closing;  // in drawing order, after the points
  std::optional<Offset> origin_mark;     // where the grid shows "o" or "*"
};

// The image of piece code 1..6, built from its grid by the compiler;
// nullptr for any other code.
const PieceImage* PieceImageOf(int piece_code);

}  // namespace qx
