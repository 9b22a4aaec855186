// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_screen/selection_bar.h"

#include "board_screen/screen_helpers.h"
#include "board_screen/screen_layout.h"
#include "platform/keys.h"
#include "platform/text_screen.h"

namespace qx {

// With 5 entries, 6 becomes 1 and 0 becomes 5. It is meant for single steps: 7 also becomes 1, not
// 2.
int WrapSelection(int selection, int entries) {
  if (selection > entries) return 1;
  if (selection < 1) return entries;
  return selection;
}

BarState StepBar(BarState state, const std::string& key) {
  const int scan = ScanCode(key);
  if (scan == kScanRight || scan == kScanLeft) {
    // On a bar with one entry the step wraps back to the same entry, and the event is still
    // kMoved.
    state.selection = WrapSelection(
        state.selection + (scan == kScanRight ? 1 : -1), state.entries);
    state.event = BarEvent::kMoved;
  } else if (key == kEnterKey) {
    state.event = BarEvent::kChosen;
  } else if (key == kEscapeKey) {
    state.event = BarEvent::kCancelled;
  } else {
    state.event = BarEvent::kIgnored;
  }
  return state;
}

void DrawHighlight(int column, std::string_view label, AfterHighlight after) {
  SetTextColour(kHighlightColour, kBackgroundColour);
  Locate(kMessageRow, column);
  // The output is two columns longer than the label: a label of 4 characters at column 10 fills
  // columns 10 to 15. The colours set above are not put back here.
  Print("\x10" + std::string(label) + "\x11",
        after == AfterHighlight::kNextRow ? LineEnd::kNewLine : LineEnd::kNone);
}

}  // namespace qx
