// SPDX-License-Identifier: GPL-3.0-or-later
// Pause: a wait of some seconds on the time of day, as QUORAX and QXSTART use
// it.
#pragma once

namespace qx {

// Returns once the time of day has reached the start time plus the seconds
// (0 returns at once); sleeps instead of spinning, and ends across midnight.
void Pause(float seconds);

}  // namespace qx
