// SPDX-License-Identifier: GPL-3.0-or-later
// The colours QUORAX and QXSTART share on the 640x350 screen.
#pragma once

#include "platform/colours.h"

namespace qx {

// The screen around the board; drawing in it erases.
inline constexpr int kBackgroundColour = kCyan;

// The lines between the board's squares.
inline constexpr int kGridColour = kDarkGrey;

}  // namespace qx
