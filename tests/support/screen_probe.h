// SPDX-License-Identifier: GPL-3.0-or-later
// The screen QUORAX sets up at start on the headless machine, keys fed into
// its keyboard, and what the text cells show, for tests of whole screens.
#pragma once

#include <string>
#include <vector>

namespace qx::testing {

// The EGA 640x350 mode, a text window of rows 1..25 and the mouse at its
// rest position (100, 100), as the main program leaves them at start.
void StartQuoraxScreen();

// Keys as the keyboard delivers them: one character each, or "\0" + scan
// code; longer texts are typed character by character.
void PushKeys(const std::vector<std::string>& keys);

// The characters read back from cells (row, column .. column + count - 1).
std::string CellText(int row, int column, int count);

// Whether any pixel of the 8x14 text cell shows the colour.
bool CellHasColour(int row, int column, int colour);

}  // namespace qx::testing
