// SPDX-License-Identifier: GPL-3.0-or-later
// The wipe that closes the title: colour 3 from both edges to the middle.
#pragma once

#include <array>

namespace qx {

inline constexpr int kWipeColour = 3;
inline constexpr int kWipeSteps = 33;  // x = 0, 5, ..., 160

// The ten columns of the step at x, in drawing order: x, 321 - x, x + 1,
// 321 - (x + 1), ... x + 4, 321 - (x + 4). Some lie outside the screen.
std::array<int, 10> WipeColumns(int x);

// Draws the 33 steps, each as ten vertical lines from y 0 to 200 on the
// 320x200 screen (clipped), followed by Pause(0.01).
void Wipe();

}  // namespace qx
