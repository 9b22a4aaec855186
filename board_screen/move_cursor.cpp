// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_screen/move_cursor.h"

#include "board_screen/screen_helpers.h"
#include "platform/keys.h"

namespace qx {

// Squares are numbered row by row from the top left, eight to a row: Right from 8 gives 9, Down
// from 8 gives 16. `next` may leave 1..64 at an edge, so it is returned only after the at_edge
// test.
CursorStep StepCursor(int square, const std::string& key) {
  int next = square;
  bool at_edge = false;
  switch (ScanCode(key)) {
    case kScanRight:
      at_edge = square == 64;
      next = square + 1;
      break;
    case kScanLeft:
      at_edge = square == 1;
      next = square - 1;
      break;
    case kScanUp:
      at_edge = square < 9;
      next = square - 8;
      break;
    case kScanDown:
      at_edge = square > 56;
      next = square + 8;
      break;
    default:
      return {square, CursorOutcome::kNoCursorKey};
  }
  if (at_edge) return {square, CursorOutcome::kAtEdge};
  return {next, CursorOutcome::kMoved};
}

}  // namespace qx
