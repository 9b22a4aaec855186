// SPDX-License-Identifier: GPL-3.0-or-later
// The 640x350 screen around the board: the cyan background and the logo box
// in the top-right corner with the maker's word logo.
#pragma once

#include "common/screen_colours.h"
#include "platform/colours.h"

namespace qx {

inline constexpr int kLogoColour = kLightBlue;

// The box's outer rectangle (colour 14), whose inside the logo fills.
inline constexpr int kLogoBoxLeft = 392;
inline constexpr int kLogoBoxTop = 6;
inline constexpr int kLogoBoxRight = 635;
inline constexpr int kLogoBoxBottom = 46;

// Fills (0, 0) to (640, 480) with colour 3, covering the whole screen.
void DrawScreenBackground();

// The outlines in colours 1 and 14, the fill inside the yellow one, and the
// word logo from 4 pixels right of the box's left edge to 4 pixels left of
// its right edge.
void DrawLogoBox();

}  // namespace qx
