// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text_screen.h"

#include <algorithm>
#include <cstring>

#include "platform/fonts.h"
#include "platform/machine.h"
#include "platform/run_error.h"
#include "platform/screen_wake.h"

namespace qx {

namespace {

MachineState& State() { return Machine::Get().state(); }

// The text grid of the current mode: 8x14 cells over the 640x350 plane,
// 40 columns of 8x8 cells over the 320x200 memory, or the text mode cells.
struct Grid {
  uint8_t* plane;  // nullptr: text mode cells
  int stride;      // bytes per pixel row
  int columns;
  int cell_height;
  const uint8_t* font;  // cell_height bytes per glyph
  int glyphs;
  uint8_t colour_mask;
};

Grid GridOf(MachineState& state) {
  switch (state.mode) {
    case VideoMode::kEga640x350:
      return Grid{&state.ega[0][0], kScreenWidth, kTextColumns, 14,
                  &kFont8x14[0][0], 256,          0x0F};
    case VideoMode::kVga320x200:
      return Grid{state.vga,       kVgaWidth, kVgaWidth / 8, 8,
                  &kFont8x8[0][0], 128,       0xFF};
    case VideoMode::kText80x25:
      break;
  }
  return Grid{nullptr, 0, kTextColumns, 0, nullptr, 0, 0x1F};
}

uint8_t* CellPixel(const Grid& grid, int row, int col, int line) {
  return grid.plane +
         static_cast<size_t>((row - 1) * grid.cell_height + line) *
             grid.stride +
         (col - 1) * 8;
}

void DrawCell(MachineState& state, const Grid& grid, int row, int col,
              unsigned char ch) {
  const uint8_t fg = static_cast<uint8_t>(state.text_fg & grid.colour_mask);
  const uint8_t bg = static_cast<uint8_t>(state.text_bg & 0x0F);
  if (grid.plane == nullptr) {
    state.text[row - 1][col - 1] = TextCell{ch, fg, bg, 0};
    return;
  }
  // Codes the 8x8 table does not hold show as blank cells.
  const uint8_t* glyph =
      ch < grid.glyphs ? grid.font + ch * grid.cell_height : nullptr;
  for (int i = 0; i < grid.cell_height; ++i) {
    uint8_t bits = glyph != nullptr ? glyph[i] : 0;
    uint8_t* line = CellPixel(grid, row, col, i);
    for (int b = 0; b < 8; ++b) line[b] = (bits & (0x80 >> b)) ? fg : bg;
  }
}

// Moves the text window's rows up by one and blanks its last row in the
// current background colour.
void ScrollWindow(MachineState& state, const Grid& grid) {
  const int top = state.window_top, bottom = state.window_bottom;
  const uint8_t bg = static_cast<uint8_t>(state.text_bg & 0x0F);
  if (grid.plane != nullptr) {
    const size_t row_bytes =
        static_cast<size_t>(grid.cell_height) * grid.stride;
    uint8_t* first = CellPixel(grid, top, 1, 0);
    std::memmove(first, first + row_bytes, (bottom - top) * row_bytes);
    std::memset(CellPixel(grid, bottom, 1, 0), bg, row_bytes);
  } else {
    std::memmove(&state.text[top - 1][0], &state.text[top][0],
                 static_cast<size_t>(bottom - top) * sizeof state.text[0]);
    for (TextCell& cell : state.text[bottom - 1]) {
      cell = TextCell{' ', static_cast<uint8_t>(state.text_fg & 0x1F), bg, 0};
    }
  }
}

void NextRow(MachineState& state, const Grid& grid) {
  state.cursor_col = 1;
  state.pending_wrap = 0;
  if (state.cursor_row == state.window_bottom ||
      state.cursor_row >= kTextRows) {
    ScrollWindow(state, grid);
    state.cursor_row = std::min(state.cursor_row, state.window_bottom);
  } else {
    ++state.cursor_row;
  }
}

}  // namespace

void Locate(int row, int col) {
  MachineState& state = State();
  state.cursor_row = std::clamp(row, 1, kTextRows);
  state.cursor_col = std::clamp(col, 1, GridOf(state).columns);
  state.pending_wrap = 0;
}

int CursorRow() { return State().cursor_row; }
int CursorColumn() { return State().cursor_col; }

void SetTextColour(int foreground, int background) {
  MachineState& state = State();
  const int fg_limit = state.mode == VideoMode::kText80x25    ? 31
                       : state.mode == VideoMode::kVga320x200 ? 255
                                                              : 15;
  if (foreground < 0 || foreground > fg_limit || background < 0 ||
      background > 15) {
    throw RunError(ErrorNo::kIllegalCall);
  }
  state.text_fg = foreground;
  state.text_bg = background;
}

TextColours CurrentTextColours() {
  const MachineState& state = State();
  return {state.text_fg, state.text_bg};
}

void Print(std::string_view cp437, LineEnd line_end) {
  MachineState& state = State();
  const Grid grid = GridOf(state);
  // A cursor left beyond the grid by another mode starts at its last column.
  state.cursor_col = std::clamp(state.cursor_col, 1, grid.columns);
  for (char c : cp437) {
    if (state.pending_wrap) NextRow(state, grid);
    DrawCell(state, grid, state.cursor_row, state.cursor_col,
             static_cast<unsigned char>(c));
    if (state.cursor_col >= grid.columns) {
      state.pending_wrap = 1;
    } else {
      ++state.cursor_col;
    }
  }
  if (line_end == LineEnd::kNewLine) NextRow(state, grid);
  NoteScreenChange(state);
}

void SetTextWindow(int top, int bottom) {
  MachineState& state = State();
  top = std::clamp(top, 1, kTextRows);
  bottom = std::clamp(bottom, 1, kTextRows);
  if (top > bottom) throw RunError(ErrorNo::kIllegalCall);
  state.window_top = top;
  state.window_bottom = bottom;
  state.cursor_row = top;
  state.cursor_col = 1;
  state.pending_wrap = 0;
}

int ReadCellCharacter(int row, int col) {
  MachineState& state = State();
  const Grid grid = GridOf(state);
  if (row < 1 || row > kTextRows || col < 1 || col > grid.columns) return -1;
  if (grid.plane == nullptr) return state.text[row - 1][col - 1].ch;

  const int height = grid.cell_height;
  const uint8_t first = *CellPixel(grid, row, col, 0);
  int second = -1;
  uint8_t rows[14];  // bits set where the pixel is not `first`
  for (int i = 0; i < height; ++i) {
    const uint8_t* line = CellPixel(grid, row, col, i);
    uint8_t bits = 0;
    for (int b = 0; b < 8; ++b) {
      if (line[b] == first) continue;
      if (second < 0) second = line[b];
      if (line[b] != second) return -1;  // three colours: no glyph
      bits |= static_cast<uint8_t>(0x80 >> b);
    }
    rows[i] = bits;
  }
  if (second < 0) return ' ';  // one colour: a blank cell

  // Either colour may be the foreground. Prefer the reading whose background
  // is the current text background, then the printable characters.
  uint8_t inverse[14];
  for (int i = 0; i < height; ++i) inverse[i] = static_cast<uint8_t>(~rows[i]);
  auto find = [&](const uint8_t* pattern) {
    int found = -1;
    for (int code = 0; code < grid.glyphs; ++code) {
      if (std::memcmp(grid.font + code * height, pattern, height) != 0)
        continue;
      if (code >= 32 && code < 127) return code;
      if (found < 0) found = code;
    }
    return found;
  };
  int with_first_bg = find(rows);      // `first` is the background
  int with_second_bg = find(inverse);  // `second` is the background
  if (with_first_bg < 0) return with_second_bg;
  if (with_second_bg < 0) return with_first_bg;
  const int bg = state.text_bg & 0x0F;
  if (first == bg) return with_first_bg;
  if (second == bg) return with_second_bg;
  bool first_printable = with_first_bg >= 32 && with_first_bg < 127;
  bool second_printable = with_second_bg >= 32 && with_second_bg < 127;
  if (second_printable && !first_printable) return with_second_bg;
  return with_first_bg;
}

}  // namespace qx
