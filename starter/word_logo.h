// SPDX-License-Identifier: GPL-3.0-or-later
// The word logo of the maker, Morvane, in the logo box: a ringed pawn emblem
// and the letters MORVANE over an underline, all in colour 9.
#pragma once

namespace qx {

// Draws the logo between x = left and x = right (both included; the logo
// needs about 236 pixels), vertically in y 15 to 41.
void DrawWordLogo(int left, int right);

}  // namespace qx
