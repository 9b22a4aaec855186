// SPDX-License-Identifier: GPL-3.0-or-later
// Where the post office's screens draw: on the machine QUORAX_PC names, or
// on a new machine in a window of their own.
#pragma once

#include "post/commands/commands.h"

namespace qx::post {

// Makes the machine ready to draw on: the announced one, or a new one whose
// window `open_window` opens. False, after one line on standard error that
// says why, when this process needs a window and gets none.
bool ReadyScreen(OpenWindowFunction open_window);

}  // namespace qx::post
