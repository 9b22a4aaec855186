// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/screen/screen_layout.h"

#include "platform/machine_state.h"
#include "platform/text_screen.h"
#include "platform/video.h"

namespace qx::post {
namespace {

struct Colours {
  int foreground;
  int background;
};

constexpr int kListBackground = 1;  // blue

Colours RowColours(const ListRow& row, bool selected) {
  if (selected) return {15, 3};
  switch (row.style) {
    case RowStyle::kHeading:
      return {14, kListBackground};
    case RowStyle::kUserToMove:
      return {15, kListBackground};
    case RowStyle::kInvitation:
      return {13, kListBackground};
    case RowStyle::kGameMail:
      return {11, kListBackground};
    case RowStyle::kProblem:
      return {12, kListBackground};
    case RowStyle::kPlain:
      break;
  }
  return {row.is_new ? 10 : 7, kListBackground};
}

}  // namespace

void StartTextScreen() {
  SetVideoMode(VideoMode::kText80x25, Picture::kClear);
  SetTextWindow(1, kTextRows);
}

void DrawRow(int row, const std::string& cp437, int foreground,
             int background) {
  Locate(row, 1);
  SetTextColour(foreground, background);
  Print(Fit(cp437, kTextColumns), LineEnd::kNone);
}

void DrawTitle(const std::string& middle_cp437,
               const std::string& right_cp437) {
  std::string title = " QXPOST - die Post f\x81r QUORAX";
  if (!middle_cp437.empty()) title += "   " + middle_cp437;
  const std::string right = right_cp437.substr(0, 40) + " ";
  title = Fit(title, kTextColumns - right.size()) + right;
  DrawRow(1, title, 0, 7);
}

void DrawStatus(const std::string& cp437, Tone tone) {
  if (tone == Tone::kError) {
    DrawRow(2, " " + cp437, 14, 4);
  } else {
    DrawRow(2, " " + cp437, 15, 0);
  }
}

void DrawList(const std::vector<ListRow>& rows, const ListView& view) {
  for (int i = 0; i < kListRows; ++i) {
    const int index = view.top + i;
    if (index >= static_cast<int>(rows.size())) {
      DrawRow(kListTop + i, "", 7, kListBackground);
      continue;
    }
    const ListRow& row = rows[static_cast<size_t>(index)];
    const bool selected = index == view.cursor;
    const Colours colours = RowColours(row, selected);
    std::string text = row.text;
    if (selected) text[0] = '\x10';
    DrawRow(kListTop + i, text, colours.foreground, colours.background);
  }
  const bool any =
      view.cursor >= 0 && view.cursor < static_cast<int>(rows.size());
  DrawRow(kDetailRow, any ? rows[static_cast<size_t>(view.cursor)].detail : "",
          11, 0);
}

void DrawKeys(const std::string& cp437) { DrawRow(kKeyRow, cp437, 0, 3); }

std::string ListKeys() {
  return " \x18\x19 Bild Pos1 Ende  Enter \x99"
         "ffnen  H Holen  S Senden  T Text  N Neu  "
         "Esc Ende";
}

}  // namespace qx::post
