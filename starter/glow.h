// SPDX-License-Identifier: GPL-3.0-or-later
// The glow of the title lettering: palette entries 123..125 pulse in red.
#pragma once

namespace qx {

inline constexpr int kGlowLow = 5;
inline constexpr int kGlowHigh = 60;

// The red value of glow step n (0-based) of the endless cycle 5..60, 60..5.
int GlowValue(long step);

// Runs the glow until a key is pressed. Each step first takes a waiting key
// out of the buffer (and ends the glow if there was one), then sets entries
// 125, 124 and 123 to (v, 0, 0) and waits for the next vertical retrace.
void Glow();

}  // namespace qx
