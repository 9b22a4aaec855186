// The word logo of the maker, Morvane, in the logo box: a ringed pawn emblem
// and the letters MORVANE over an underline, all in colour 9.
#pragma once

namespace qx {

// Draws the logo between x = left and x = right (both included; the logo
// needs about 236 pixels), vertically in y 15 to 41.
void DrawWordLogo(int left, int right);

// An arc of an axis-parallel ellipse from angle from_deg to to_deg (0 is to
// the right, 90 down), stroke pixels thick towards the centre, set pixel by
// pixel.
void DrawArc(int cx, int cy, int rx, int ry, int from_deg, int to_deg,
             int stroke, int colour);

}  // namespace qx
