// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/screen/text_viewer.h"

#include <algorithm>

#include "common/text_wrap.h"
#include "platform/machine_state.h"
#include "post/screen/list_rows.h"
#include "post/screen/screen_keys.h"
#include "post/screen/screen_layout.h"

namespace qx::post {
namespace {

constexpr int kTextTop = 2;
// The last row drawn is 2 + 23 - 1 = 24.
constexpr int kTextRowsShown = 23;

void DrawPage(const std::vector<std::string>& lines, int top) {
  for (int i = 0; i < kTextRowsShown; ++i) {
    const size_t index = static_cast<size_t>(top + i);
    // Rows beyond the end of the text are drawn blank, so nothing of the page shown before stays
    // there.
    DrawRow(kTextTop + i, index < lines.size() ? lines[index] : "", 7, 0);
  }
  const int total = static_cast<int>(lines.size());
  // With 30 lines and top = 7 the footer reads 8-30 of 30; an empty text gives 0-0 of 0.
  const int last = std::min(top + kTextRowsShown, total);
  DrawKeys(
      "\x18\x19 Bild Pos1 Ende bl\x84ttern  Esc zur\x81"
      "ck    Zeilen " +
      std::to_string(total == 0 ? 0 : top + 1) + "-" + std::to_string(last) +
      " von " + std::to_string(total));
}

}  // namespace

void ShowText(const std::string& title, const std::vector<std::string>& lines) {
  // Wrapped before anything else, so scrolling and the footer count screen rows and not the
  // caller's lines.
  const std::vector<std::string> shown = WrapLines(lines, kTextColumns);
  DrawRow(1, " " + title, 0, 7);
  int top = 0;
  DrawPage(shown, top);
  for (;;) {
    const std::string key = PollScreenKey();
    if (key.empty()) continue;
    const KeyAction action = ActionOfKey(key);
    if (action.action == Action::kQuit || action.action == Action::kOpen)
      return;
    if (action.action != Action::kMove) continue;
    const int moved = StepScroll(
        top, action.move, static_cast<int>(shown.size()), kTextRowsShown);
    // A movement that leaves the position as it was draws nothing.
    if (moved != top) {
      top = moved;
      DrawPage(shown, top);
    }
  }
}

}  // namespace qx::post
