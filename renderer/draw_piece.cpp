// SPDX-License-Identifier: GPL-3.0-or-later
#include "renderer/draw_piece.h"

#include "common/board_geometry.h"
#include "platform/run_error.h"
#include "platform/video.h"
#include "renderer/piece_images.h"

namespace qx {

// Turns a colour code into a screen colour and draws one piece image in it. Erasing is the same
// drawing in the square's own colour, so both follow one path through DrawPiece. An unknown colour
// code gives 0, which passes the range check and is drawn with.
int DrawingColour(int colour_code, int square, const Settings& settings) {
  switch (colour_code) {
    case kOpponentColourCode:
      return settings.opponent_piece_colour;
    case kOwnColourCode:
      return settings.own_piece_colour;
    case kSquareColourCode:
      return IsLightSquare(square) ? settings.light_square_colour
                                   : settings.dark_square_colour;
    default:
      return 0;
  }
}

void DrawPiece(int piece_code, int square, int colour_code,
               const Settings& settings) {
  // Tested before the colour, so an empty square passes even when the settings hold an invalid
  // one.
  if (piece_code == kEmpty || square < 1 || square > 64) return;
  const Point centre = SquareCentre(square);
  const int colour = DrawingColour(colour_code, square, settings);
  // Selecting the colour is where an invalid one fails, as COLOR did.
  if (colour < 0 || colour > 15) throw RunError(ErrorNo::kIllegalCall);

  const PieceImage* image = PieceImageOf(piece_code);
  if (image == nullptr) return;
  // The knight sits one pixel further right and two higher than the others.
  const Point origin = piece_code == kKnight ? Point{centre.x + 1, centre.y - 1}
                                             : Point{centre.x, centre.y + 1};
  // For a centre of (100, 50) the origin is (101, 49) for the knight and (100, 51) for other
  // pieces. The closing steps use the same origin, which keeps them aligned with the points.
  PutPixels(origin.x, origin.y, image->points, colour);
  for (const ClosingStep& step : image->closing) {
    const int x = origin.x + step.at.dx;
    const int y = origin.y + step.at.dy;
    if (step.kind == ClosingKind::kFill) {
      FloodFill(x, y, colour, colour);
    } else {
      DrawEllipse(x, y, step.radius, colour);
    }
  }
}

}  // namespace qx
