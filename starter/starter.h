// SPDX-License-Identifier: GPL-3.0-or-later
// QXSTART's run: the command tail forms, the title sequence and the screen
// that QUORAX works on.
#pragma once

#include <string_view>

namespace qx {

enum class StartForm {
  kHint,     // empty tail
  kNewGame,  // "/NEWGAME": only the empty board, over the picture shown
  kStart,    // anything else: the whole start sequence
};

// The tail is normalised first (leading blanks dropped, a..z upper-cased);
// "/NEWGAME" must then match the whole tail.
StartForm ClassifyTail(std::string_view tail);

// One run of QXSTART on the machine of this process. Returns the exit code
// (0); failures end the run with a RunError, thrown to the caller.
int RunStarter(std::string_view tail);

}  // namespace qx
