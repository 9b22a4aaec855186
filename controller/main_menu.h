// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu loop and its bar, status messages and acknowledgement.
#pragma once

#include <string>

#include "controller/controller.h"

namespace qx {

// Normalises MenuSelection to 1..6 and prints the bar with its highlight.
void DrawMenuBar(GameState& game);

// Waits for any key or button.
void AwaitAcknowledge();

// Whether a status message sounds the bell first.
enum class Bell { kSilent, kRing };

// The bell when asked, cleared message rows, the text in kMessageRow from the
// column in the colour, AwaitAcknowledge, DrawMenuBar.
void StatusMessage(GameState& game, const std::string& text, int column,
                   int colour, Bell bell);

// How the loop ended.
enum class MenuExit { kEscape, kSetup };

// Runs the loop until Esc (back to text mode) or the setup hand-over.
MenuExit RunMainMenu(Controller& run);

}  // namespace qx
