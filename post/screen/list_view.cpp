// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/screen/list_view.h"

#include <algorithm>

namespace qx::post {
namespace {

// Computes cursor and scroll position without touching the screen. StepView moves the cursor by
// one key, FitView repairs it after the rows have changed, and both finish in Show, which brings
// the scroll position into range and the cursor into view. Rows that cannot be selected are
// skipped by Nearest, on which First and Last also rest. StepScroll does the same for text without
// a cursor.
int Count(const std::vector<bool>& selectable) {
  return static_cast<int>(selectable.size());
}

// The nearest selectable row at or after `from` going in `direction`
// (+1 or -1), or -1.
int Nearest(const std::vector<bool>& selectable, int from, int direction) {
  for (int i = from; i >= 0 && i < Count(selectable); i += direction) {
    if (selectable[static_cast<size_t>(i)]) return i;
  }
  return -1;
}

int First(const std::vector<bool>& selectable) {
  return Nearest(selectable, 0, +1);
}
int Last(const std::vector<bool>& selectable) {
  return Nearest(selectable, Count(selectable) - 1, -1);
}

// The largest scroll position that still fills the page: 30 rows with 20 visible give 10, and 5
// rows give 0.
int MaxTop(int rows, int page) { return std::max(0, rows - page); }

// Scrolls as little as needed to show the cursor.
ListView Show(ListView view, const std::vector<bool>& selectable, int page) {
  const int rows = Count(selectable);
  page = std::max(page, 1);
  // Callers may hand in a position out of range, as the page and end movements do, and rely on
  // this line to correct it.
  view.top = std::clamp(view.top, 0, MaxTop(rows, page));
  if (view.cursor < 0) return view;
  int wanted_top = view.cursor;
  // The heading (or anything) above the first selectable row comes along.
  if (view.cursor == First(selectable)) wanted_top = 0;
  // When the page is too small to hold both row 0 and the cursor, the cursor takes precedence.
  if (view.cursor - wanted_top >= page) wanted_top = view.cursor;
  if (wanted_top < view.top) view.top = wanted_top;
  // Puts the cursor on the last visible row: cursor 25 with 20 rows from top 0 gives top 6.
  if (view.cursor >= view.top + page) view.top = view.cursor - page + 1;
  return view;
}

}  // namespace

ListView StepView(ListView view, Move move, const std::vector<bool>& selectable,
                  int page) {
  page = std::max(page, 1);
  const int rows = Count(selectable);
  if (First(selectable) < 0) return ListView{};
  // A list without a valid cursor gets one; that is the whole step.
  if (view.cursor < 0 || view.cursor >= rows ||
      !selectable[static_cast<size_t>(view.cursor)]) {
    return FitView(view, selectable, page);
  }
  switch (move) {
    case Move::kUp:
      // With nothing selectable above, the cursor stays, but Show still runs and can bring the
      // heading back into view.
      if (int row = Nearest(selectable, view.cursor - 1, -1); row >= 0)
        view.cursor = row;
      break;
    case Move::kDown:
      if (int row = Nearest(selectable, view.cursor + 1, +1); row >= 0)
        view.cursor = row;
      break;
    case Move::kPageUp: {
      const int target = std::max(view.cursor - page, 0);
      // Looks further in the direction of travel if the target is a heading, and falls back to the
      // first selectable row. The top moves by the same page, so the cursor roughly keeps its
      // place on the screen.
      int row = Nearest(selectable, target, -1);
      if (row < 0) row = First(selectable);
      view.cursor = row;
      view.top -= page;
      break;
    }
    case Move::kPageDown: {
      const int target = std::min(view.cursor + page, rows - 1);
      int row = Nearest(selectable, target, +1);
      if (row < 0) row = Last(selectable);
      view.cursor = row;
      view.top += page;
      break;
    }
    case Move::kHome:
      view.cursor = First(selectable);
      view.top = 0;
      break;
    case Move::kEnd:
      view.cursor = Last(selectable);
      view.top = MaxTop(rows, page);
      break;
  }
  return Show(view, selectable, page);
}

ListView FitView(ListView view, const std::vector<bool>& selectable, int page) {
  const int rows = Count(selectable);
  if (First(selectable) < 0) return ListView{};
  // The clamp needs at least one row, which the check above guarantees. A cursor of 7 in 5 rows
  // starts from row 4. A cursor of -1 starts from row 0, and if that is a heading the first
  // selectable row is taken.
  int row = Nearest(selectable, std::clamp(view.cursor, 0, rows - 1), -1);
  if (row < 0) row = First(selectable);
  view.cursor = row;
  return Show(view, selectable, page);
}

int StepScroll(int top, Move move, int lines, int page) {
  page = std::max(page, 1);
  switch (move) {
    case Move::kUp:
      --top;
      break;
    case Move::kDown:
      ++top;
      break;
    case Move::kPageUp:
      top -= page;
      break;
    case Move::kPageDown:
      top += page;
      break;
    case Move::kHome:
      top = 0;
      break;
    case Move::kEnd:
      // Deliberately past the end, as the clamp below brings it back to the last full page.
      top = lines;
      break;
  }
  return std::clamp(top, 0, MaxTop(lines, page));
}

}  // namespace qx::post
