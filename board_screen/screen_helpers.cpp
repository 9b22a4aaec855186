// SPDX-License-Identifier: GPL-3.0-or-later
#include "board_screen/screen_helpers.h"

#include <cstddef>
#include <utility>

#include "board_screen/edit_field_state.h"
#include "platform/fonts.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/machine_state.h"
#include "platform/text_screen.h"
#include "platform/video.h"

namespace qx {

namespace {

constexpr unsigned char kCursorMark = 254;

// An empty glyph for the codes the 8x8 font has no picture for.
constexpr uint8_t kNoGlyph[8] = {};

// The code is made unsigned first, because a char from 128 up may be negative and would index
// before the start of the font table.
const uint8_t* GlyphOf(char ch) {
  const unsigned char code = static_cast<unsigned char>(ch);
  return code < 128 ? kFont8x8[code] : kNoGlyph;
}

void DrawLetterScale1(int& x, int y, const uint8_t* glyph, int colour,
                      int style) {
  // A slanted letter starts 8 pixels to the right and moves one pixel left per row. After eight
  // rows x is back at the letter's own left edge, where the underline and the step to the next
  // letter need it.
  if (style > 2) x += 8;
  for (int i = 0; i < 8; ++i) {
    // b x 128 puts glyph bit 7 on pixel 1 of the run; bit 0 falls off.
    const uint16_t pattern = static_cast<uint16_t>(glyph[i] * 128);
    if (pattern != 0) DrawLine(x, y + i, x + 7, y + i, colour, pattern);
    if (style > 2) x -= 1;
  }
  // The underline reaches x + 8, the first pixel of the next letter's cell, so the lines of
  // neighbouring letters join up.
  if (style % 2 == 0) DrawLine(x, y + 9, x + 8, y + 9, colour);
  x += 8;
}

void DrawLetterScaled(int& x, int y, const uint8_t* glyph, int colour,
                      int scale, int style, int column_gap, int row_gap,
                      uint16_t pattern) {
  // The title's scale 3 with a row gap of 1 gives blocks 3 pixels wide and 2 high. The third pixel
  // row of each block stays empty, which makes the stripes.
  const int block_width = scale - column_gap;
  const int block_height = scale - row_gap;
  if (style > 2) x += 8 * scale;
  for (int i = 0; i < 8; ++i) {
    const int row_x = x;
    // Gaps as large as the scale leave no block to draw, but x still advances, so the spacing of
    // the text holds.
    if (block_width > 0 && block_height > 0) {
      for (int j = 0; j < 8; ++j) {
        // Bit 7 is the leftmost pixel of a glyph row, so j counts pixels from the left.
        if ((glyph[i] & (0x80 >> j)) == 0) continue;
        const int left = row_x + j * scale;
        for (int k = 0; k < block_height; ++k) {
          const int run_y = y + i * scale + k;
          DrawLine(left, run_y, left + block_width - 1, run_y, colour, pattern);
        }
      }
    }
    if (style > 2) x -= scale;
  }
  if (style % 2 == 0) {
    DrawLine(x, y + 9 * scale, x + 8 * scale, y + 9 * scale, colour);
  }
  x += 8 * scale;
}

// Prints text at (row, column) without a line end, dropping whatever would
// lie beyond column 80, so the row never wraps and the screen never scrolls.
void PrintClipped(int row, int column, const std::string& text) {
  // From column 81 on `room` would be zero or wrap to a huge unsigned value, so this test must
  // come before it is worked out.
  if (column > kTextColumns || text.empty()) return;
  if (column < 1) column = 1;
  const size_t room = static_cast<size_t>(kTextColumns - column + 1);
  Locate(row, column);
  Print(std::string_view(text).substr(0, room), LineEnd::kNone);
}

// Shows what the last key changed of the field at (row, column).
void ShowEditField(int row, int column, int width, int foreground,
                   int background, const EditFieldState& field) {
  if (field.redraw == FieldRedraw::kNothing) return;
  const int mark = column + field.mark;
  SetTextColour(foreground, background);
  if (field.redraw == FieldRedraw::kWhole) {
    // The order matters: the dots clear the whole field, the text covers the dots, and the mark
    // goes last, over whatever stands in its column.
    PrintClipped(row, column, std::string(width > 0 ? width : 0, '.'));
  }
  PrintClipped(row, column, field.text);
  PrintClipped(row, mark, std::string(1, static_cast<char>(kCursorMark)));
  // The mark has moved one column left, so its old picture is still at mark + 1 and gets a dot. If
  // the old mark stood behind the field (10 characters in width 10, then End), that dot falls
  // outside the field, and the blank printed after it removes it.
  if (field.redraw == FieldRedraw::kErased) {
    PrintClipped(row, mark + 1, ".");
    PrintClipped(row, column + width, " ");
  }
}

}  // namespace

const PollUse kMainMenuUse{.vertical = true,
                           .horizontal = true,
                           .right_button_key = kEscapeKey,
                           .pause_s = 0.17f};
const PollUse kSquareCursorUse{.vertical = true,
                               .horizontal = true,
                               .right_button_key = kEscapeKey,
                               .pause_s = 0.25f};
const PollUse kAnnouncementUse{.horizontal = true, .pause_s = 0.15f};
const PollUse kReplayBarUse{.horizontal = true, .pause_s = 0.15f};
// The only use here that sets `lower` and `upper`; the others keep PollUse's own defaults.
const PollUse kSearchBarUse{.horizontal = true,
                            .lower = 61,
                            .upper = 139,
                            .right_button_key = kEscapeKey,
                            .pause_s = 0.15f};
// Names Enter for the right button where the menu, square cursor and search bar name Escape, and
// sets neither direction.
const PollUse kAnyKeyUse{.right_button_key = kEnterKey, .pause_s = 0.15f};

void DrawLargeText(int x, int y, const std::string& text, int colour,
                   const LargeTextStyle& style) {
  if (style.scale < 1) return;
  uint16_t pattern = static_cast<uint16_t>(style.line_pattern);
  // A pattern of 0 stands for a solid line and is turned into all 16 bits set.
  if (pattern == 0) pattern = 0xFFFF;
  // Both letter functions take current_x by reference and move it on by 8 x scale, so at scale 3
  // each letter is 24 pixels further right.
  int current_x = x;
  for (char ch : text) {
    if (style.scale == 1) {
      DrawLetterScale1(current_x, y, GlyphOf(ch), colour, style.style);
    } else {
      DrawLetterScaled(current_x, y, GlyphOf(ch), colour, style.scale,
                       style.style, style.column_gap, style.row_gap, pattern);
    }
  }
}

void PrintCentred(const std::string& text, int row) {
  // (80 - length) / 2, halves to the even neighbour; a text that fills the
  // row (79, 80 or more characters) starts in column 1 and is cut at 80.
  const int spare = kTextColumns - static_cast<int>(text.size());
  // A text of 77 leaves 3 spare columns: 1.5 is cut to 1, which is odd, so it becomes 2. One of 75
  // leaves 5: 2.5 is cut to 2, which is even and stays. A text longer than the row makes `spare`
  // negative and ends up in column 1.
  int column = spare / 2;
  if (spare % 2 != 0 && column % 2 != 0) column += 1;
  if (column < 1) column = 1;
  const std::string_view shown =
      std::string_view(text).substr(0, kTextColumns - column + 1);
  Locate(row, column);
  Print(shown, row < kTextRows ? LineEnd::kNewLine : LineEnd::kNone);
}

void EditField(int row, int column, int width, int foreground, int background,
               std::string& text, std::string& key) {
  key.clear();
  EditFieldState field = StartEditField(text, width);
  ShowEditField(row, column, width, foreground, background, field);
  while (field.finished_by.empty()) {
    field = StepEditField(std::move(field), width, WaitKey());
    // The caller's text follows each key, so an entry ended with Esc still leaves the changed text
    // behind. A caller that wants the old one back must keep a copy.
    text = field.text;
    ShowEditField(row, column, width, foreground, background, field);
  }
  key = field.finished_by;
}

int ScanCode(const std::string& key) {
  // The cast keeps scan codes in 0..255, so -1 cannot be mistaken for one.
  return key.size() == 2 ? static_cast<unsigned char>(key[1]) : -1;
}

}  // namespace qx
