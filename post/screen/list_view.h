// SPDX-License-Identifier: GPL-3.0-or-later
// The cursor and the scroll position of a list on the screen, and how the
// movement keys change them: pure functions, so every case is a table row.
#pragma once

#include <vector>

namespace qx::post {

enum class Move { kUp, kDown, kPageUp, kPageDown, kHome, kEnd };

struct ListView {
  int cursor = -1;  // index of the selected row; -1 when none can be
  int top = 0;      // index of the first row shown
  bool operator==(const ListView&) const = default;
};

// One movement over rows of which only the `selectable` ones can hold the
// cursor (headings cannot), with `page` rows visible. The cursor always
// ends visible, and a heading right above the first selectable row is
// shown when the cursor reaches that row. A view without a valid cursor
// only gets one, as FitView gives it.
ListView StepView(ListView view, Move move, const std::vector<bool>& selectable,
                  int page);

// The same view made valid for rows that changed (after a reload): the
// cursor stays on its index or the nearest selectable row before it.
ListView FitView(ListView view, const std::vector<bool>& selectable, int page);

// The first line shown of a text of `lines` lines with `page` visible, after
// one movement (the text viewer has no cursor).
int StepScroll(int top, Move move, int lines, int page);

}  // namespace qx::post
