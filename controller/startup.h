// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of QUORAX and the dispatch on the mail it was started on, up to
// the hand-over to the main menu.
#pragma once

#include <string>
#include <string_view>

#include "controller/controller.h"

namespace qx {

// The Mail file named by a command tail: the tail without leading and
// trailing blanks.
std::string MailPathFromTail(std::string_view tail);

// The whole start-up: pointer at rest, the hint for an empty tail (returns
// false: the program ends), then configuration, companion check, graphics
// screen, mail check, QXSTART, the title and the dispatch. Returns true with
// the main menu bar drawn and MenuSelection set, ready for the menu loop.
bool StartUp(Controller& run, std::string_view tail);

// The dispatch alone (invitation, else data block, else no game); the screen
// must already be in graphics mode.
void DispatchMail(Controller& run);

}  // namespace qx
