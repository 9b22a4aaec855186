// SPDX-License-Identifier: GPL-3.0-or-later
// The selection bars of the message row (the main menu, the replay, the
// Service choice, the announcement): how a key moves the highlight, and the
// highlight itself.
#pragma once

#include <string>
#include <string_view>

namespace qx {

// What a key did to a bar.
enum class BarEvent {
  kIgnored,    // not a key of the bar
  kMoved,      // Right or Left moved the highlight
  kChosen,     // Enter on the highlighted entry
  kCancelled,  // Esc
};

struct BarState {
  int selection = 1;  // the highlighted entry, 1..entries
  int entries = 1;
  BarEvent event = BarEvent::kIgnored;  // what the last key did
};

// A selection moved one step too far comes back on the other end: above
// `entries` it is 1, below 1 it is `entries`; others stay.
int WrapSelection(int selection, int entries);

// One key on a bar: Right and Left (by scan code, keyboard or pointer) move
// the highlight by one and wrap; Enter chooses and Esc cancels, keeping the
// selection; any other key is ignored.
BarState StepBar(BarState state, const std::string& key);

// Whether the cursor moves to the next row after the highlight.
enum class AfterHighlight { kSameRow, kNextRow };

// The highlighted entry of a bar in row 24: character 16, the label and
// character 17 from the column on (the blank before the label), in red on
// the background, so the triangles take the blanks around the label.
void DrawHighlight(int column, std::string_view label, AfterHighlight after);

}  // namespace qx
