// SPDX-License-Identifier: GPL-3.0-or-later
// "Neues Spiel": a fresh game in which the user plays White against the
// opponent whose address is typed (offered from the mail's sender line).
#pragma once

#include "controller/controller.h"

namespace qx {

// Clears the old game (its pieces and labels leave the screen), sets up the
// starting position, asks for the opponent's address until the field is left
// with Enter, and ends on the "Spielzug" entry. An empty address leaves
// OpponentKnown 0; otherwise SendMode is kOpening and the label is shown.
void StartNewGame(Controller& run);

}  // namespace qx
