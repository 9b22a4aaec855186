// SPDX-License-Identifier: GPL-3.0-or-later
// Where the post office's screen puts what, in the 80x25 text mode: the
// title in row 1, the status in row 2, the list in rows 3 to 23, the
// selected row's details in row 24 and the keys in row 25.
#pragma once

#include <string>
#include <vector>

#include "post/screen/list_rows.h"
#include "post/screen/list_view.h"

namespace qx::post {

inline constexpr int kListTop = 3;
inline constexpr int kListRows = 21;
inline constexpr int kDetailRow = 24;
inline constexpr int kKeyRow = 25;

enum class Tone { kInfo, kError };

// Selects the text mode, clearing it.
void StartTextScreen();

// The title, then `middle` (how new mail comes), and `right` at the end.
void DrawTitle(const std::string& middle_cp437, const std::string& right_cp437);
// The status row: a text longer than the row is shortened as ShortenLine
// does, never cut without a mark.
void DrawStatus(const std::string& cp437, Tone tone);
// The visible part of the list, the cursor row highlighted, and the details.
void DrawList(const std::vector<ListRow>& rows, const ListView& view);
void DrawKeys(const std::string& cp437);
// One row across the screen in the given colours (text cut or padded to 80).
void DrawRow(int row, const std::string& cp437, int foreground, int background);

// `text` in at most `width` characters: the middle folders of the longest
// host path in it give way to "..." (the start of the path and its last
// name stay) where that makes it fit; else its end gives way to "...".
std::string ShortenLine(const std::string& text, size_t width);

// The keys of the list.
std::string ListKeys();
// The keys of the list while drive C is not ready.
std::string SetUpKeys();

}  // namespace qx::post
