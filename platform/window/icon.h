// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icon, drawn by code: a chessboard on a night-blue tile with
// an envelope in front of it. share/icons/quorax.svg is the same drawing by
// hand, for sizes the generated pictures do not cover.
#pragma once

#include <cstdint>
#include <vector>

namespace qx {

// The icon at size x size pixels, row-major, 0xAARRGGBB (alpha not
// premultiplied; transparent around the tile's rounded corners).
std::vector<uint32_t> DrawIcon(int size);

}  // namespace qx
