// SPDX-License-Identifier: GPL-3.0-or-later
// "Service": the opponent-search mails to the search server and the boards.
#pragma once

#include "controller/controller.h"

namespace qx {

// Runs the choice bar and its pages until the user leaves; writes the
// chosen mail into CrossPoint's Autoexec directory and redraws the board.
void OpponentSearch(Controller& run);

}  // namespace qx
