// SPDX-License-Identifier: GPL-3.0-or-later
// QXBOARD's run: one drawing command per run, given as the command tail.
#pragma once

#include <string_view>

namespace qx {

// Carries out the command of a raw command tail. An empty tail prints the
// start hint and touches nothing else. Otherwise: the configuration file,
// the settings file, the 640x350 mode with the picture kept, the command.
// Returns the exit code 0; failures throw RunError.
int RunQxboard(std::string_view raw_tail);

}  // namespace qx
