// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/screen/screen_layout.h"

#include <algorithm>
#include <utility>

#include "platform/machine_state.h"
#include "platform/text_screen.h"
#include "platform/video.h"

namespace qx::post {
namespace {

// Paints the 80x25 screen row by row and keeps no state of its own. DrawTitle, DrawStatus,
// DrawList and DrawKeys all end in DrawRow, which overwrites the full width, so old text needs no
// clearing. StartTextScreen has to come first, and again after another program has used the
// screen.
struct Colours {
  int foreground;
  int background;
};

constexpr int kListBackground = 1;  // blue

// The selection hides the row's own colour. The mark for new mails changes only the plain style,
// from 7 to 10; rows of the other styles keep their colour.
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

constexpr const char* kLeftOut = "...";

// The longest word of `text` (between blanks) that holds a '/' and the
// folders of a path: [begin, end) of it, or begin == end without one. A URL
// is no path: its server would go.
std::pair<size_t, size_t> LongestPath(const std::string& text) {
  std::pair<size_t, size_t> best{0, 0};
  for (size_t start = 0; start < text.size();) {
    const size_t stop = std::min(text.find(' ', start), text.size());
    const size_t slash = text.find('/', start);
    const size_t url = text.find("://", start);
    if (slash < stop && url >= stop && stop - start > best.second - best.first)
      best = {start, stop};
    start = stop + 1;
  }
  return best;
}

// Leaves out folders from the middle of the path `word` until it is at most
// `width` long or only its first part and its last name are left.
std::string ShortenPath(const std::string& word, size_t width) {
  std::vector<std::string> parts;
  for (size_t start = 0;;) {
    const size_t slash = word.find('/', start);
    parts.push_back(word.substr(start, slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  // parts[0] is what stands before the first '/': "(" or "" for "/tmp/x".
  const size_t keep_front = parts[0].empty() || parts[0] == "(" ? 2 : 1;
  if (parts.size() <= keep_front + 1) return word;
  std::string shortened = word;
  for (size_t drop = 1; drop + keep_front + 1 <= parts.size(); ++drop) {
    shortened.clear();
    for (size_t i = 0; i < keep_front; ++i) shortened += parts[i] + "/";
    shortened += kLeftOut;
    for (size_t i = keep_front + drop; i < parts.size(); ++i)
      shortened += "/" + parts[i];
    if (shortened.size() <= width) break;
  }
  return shortened;
}

}  // namespace

std::string ShortenLine(const std::string& text, size_t width) {
  if (text.size() <= width) return text;
  // The path gives way only where that saves the whole line; else the line
  // keeps its start as it stands.
  if (auto [begin, end] = LongestPath(text); end > begin) {
    const size_t over = text.size() - width;
    const size_t word_width = end - begin > over ? end - begin - over : 0;
    std::string shorter =
        text.substr(0, begin) +
        ShortenPath(text.substr(begin, end - begin), word_width) +
        text.substr(end);
    if (shorter.size() <= width) return shorter;
  }
  const size_t mark = std::string(kLeftOut).size();
  return width <= mark ? text.substr(0, width)
                       : text.substr(0, width - mark) + kLeftOut;
}

void StartTextScreen() {
  SetVideoMode(VideoMode::kText80x25, Picture::kClear);
  SetTextWindow(1, kTextRows);
}

void DrawRow(int row, const std::string& cp437, int foreground,
             int background) {
  Locate(row, 1);
  SetTextColour(foreground, background);
  // The text fills the whole row, and each row is placed by its own Locate, so no line end is
  // printed.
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
  const std::string shown = " " + ShortenLine(cp437, kTextColumns - 1);
  if (tone == Tone::kError) {
    DrawRow(2, shown, 14, 4);
  } else {
    DrawRow(2, shown, 15, 0);
  }
}

void DrawList(const std::vector<ListRow>& rows, const ListView& view) {
  for (int i = 0; i < kListRows; ++i) {
    const int index = view.top + i;
    if (index >= static_cast<int>(rows.size())) {
      // Rows past the end are painted empty, so a list that became shorter leaves nothing behind.
      DrawRow(kListTop + i, "", 7, kListBackground);
      continue;
    }
    const ListRow& row = rows[static_cast<size_t>(index)];
    const bool selected = index == view.cursor;
    const Colours colours = RowColours(row, selected);
    std::string text = row.text;
    // The pointer mark replaces the first character instead of being put before it, so the text
    // keeps its columns.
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
  return " \x18\x19 Bild  Enter \x99"
         "ffnen  A Analyse  H Holen  S Senden  T Text  N Neu  "
         "Esc Ende";
}

std::string SetUpKeys() { return " E Einrichten  Esc Ende"; }

}  // namespace qx::post
