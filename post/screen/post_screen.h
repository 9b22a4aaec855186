// SPDX-License-Identifier: GPL-3.0-or-later
// The post office's own screen: the games and the mails of drive C in the
// machine's text mode, QUORAX started on them on the same machine, and
// fetching in the background, on a key or by itself when new mail comes.
#pragma once

#include "post/commands/cli.h"
#include "post/config.h"

namespace qx::post {

// Runs the screen until Esc: on the machine QUORAX_PC names, or on a new
// machine in a window that `open_window` opens (without a window the
// program cannot be used and ends with 1). Returns the exit code.
int RunPostScreen(const PostConfig& config, OpenWindowFunction open_window);

}  // namespace qx::post
