// SPDX-License-Identifier: GPL-3.0-or-later
// The square cursor of the move entry: where a cursor key takes it.
#pragma once

#include <string>

namespace qx {

enum class CursorOutcome {
  kNoCursorKey,  // the key is not Right, Left, Up or Down
  kMoved,
  kAtEdge,  // the move would leave the board: the cursor stays, with a beep
};

struct CursorStep {
  int square = 57;
  CursorOutcome outcome = CursorOutcome::kNoCursorKey;
  bool operator==(const CursorStep&) const = default;
};

// One key on the display square 1..64 under the cursor, recognised by its
// scan code alone (keyboard or pointer): Right and Left go through the
// squares in number order (from the end of a row to the start of the next),
// Up and Down by a row; 64 Right, 1 Left, the top row Up and the bottom row
// Down stay at the edge.
CursorStep StepCursor(int square, const std::string& key);

}  // namespace qx
