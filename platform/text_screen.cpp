#include "platform/text_screen.h"

#include <algorithm>
#include <cstring>

#include "platform/fonts.h"
#include "platform/machine.h"
#include "platform/run_error.h"

namespace qx {

namespace {

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 14;

MachineState& State() { return Machine::Get().state(); }

void DrawCell(MachineState& state, int row, int col, unsigned char ch) {
  const uint8_t fg = static_cast<uint8_t>(state.text_fg & 0x0F);
  const uint8_t bg = static_cast<uint8_t>(state.text_bg & 0x0F);
  if (state.mode == VideoMode::kEga640x350) {
    const int x0 = (col - 1) * kCellWidth;
    const int y0 = (row - 1) * kCellHeight;
    for (int i = 0; i < kCellHeight; ++i) {
      uint8_t bits = kFont8x14[ch][i];
      uint8_t* line = &state.ega[y0 + i][x0];
      for (int b = 0; b < kCellWidth; ++b) {
        line[b] = (bits & (0x80 >> b)) ? fg : bg;
      }
    }
  } else {
    // Text mode (and the 320x200 mode, whose picture the grid does not
    // cover here) keeps the character in the cell.
    state.text[row - 1][col - 1] =
        TextCell{ch, static_cast<uint8_t>(state.text_fg & 0x1F), bg, 0};
  }
}

// Moves the text window's rows up by one and blanks its last row in the
// current background colour.
void ScrollWindow(MachineState& state) {
  const int top = state.window_top, bottom = state.window_bottom;
  const uint8_t bg = static_cast<uint8_t>(state.text_bg & 0x0F);
  if (state.mode == VideoMode::kEga640x350) {
    const int y_top = (top - 1) * kCellHeight;
    const int y_last = (bottom - 1) * kCellHeight;
    std::memmove(&state.ega[y_top][0], &state.ega[y_top + kCellHeight][0],
                 static_cast<size_t>(y_last - y_top) * kScreenWidth);
    std::memset(&state.ega[y_last][0], bg,
                static_cast<size_t>(kCellHeight) * kScreenWidth);
  } else {
    std::memmove(&state.text[top - 1][0], &state.text[top][0],
                 static_cast<size_t>(bottom - top) * sizeof state.text[0]);
    for (TextCell& cell : state.text[bottom - 1]) {
      cell = TextCell{' ', static_cast<uint8_t>(state.text_fg & 0x1F), bg, 0};
    }
  }
}

void NextRow(MachineState& state) {
  state.cursor_col = 1;
  state.pending_wrap = 0;
  if (state.cursor_row == state.window_bottom ||
      state.cursor_row >= kTextRows) {
    ScrollWindow(state);
    state.cursor_row = std::min(state.cursor_row, state.window_bottom);
  } else {
    ++state.cursor_row;
  }
}

}  // namespace

void Locate(int row, int col) {
  MachineState& state = State();
  state.cursor_row = std::clamp(row, 1, kTextRows);
  state.cursor_col = std::clamp(col, 1, kTextColumns);
  state.pending_wrap = 0;
}

int CursorRow() { return State().cursor_row; }
int CursorColumn() { return State().cursor_col; }

void SetTextColour(int foreground, int background) {
  MachineState& state = State();
  const int fg_limit = state.mode == VideoMode::kText80x25 ? 31 : 15;
  if (foreground < 0 || foreground > fg_limit || background < 0 ||
      background > 15) {
    throw RunError(ErrorNo::kIllegalCall);
  }
  state.text_fg = foreground;
  state.text_bg = background;
}

void Print(std::string_view cp437, bool line_end) {
  MachineState& state = State();
  for (char c : cp437) {
    if (state.pending_wrap) NextRow(state);
    DrawCell(state, state.cursor_row, state.cursor_col,
             static_cast<unsigned char>(c));
    if (state.cursor_col >= kTextColumns) {
      state.pending_wrap = 1;
    } else {
      ++state.cursor_col;
    }
  }
  if (line_end) NextRow(state);
  __atomic_add_fetch(&state.activity, 1, __ATOMIC_RELAXED);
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
  if (row < 1 || row > kTextRows || col < 1 || col > kTextColumns) return -1;
  const MachineState& state = State();
  if (state.mode != VideoMode::kEga640x350) return state.text[row - 1][col - 1].ch;

  const int x0 = (col - 1) * kCellWidth;
  const int y0 = (row - 1) * kCellHeight;
  const uint8_t first = state.ega[y0][x0];
  int second = -1;
  uint8_t rows[kCellHeight];  // bits set where the pixel is not `first`
  for (int i = 0; i < kCellHeight; ++i) {
    uint8_t bits = 0;
    for (int b = 0; b < kCellWidth; ++b) {
      uint8_t pixel = state.ega[y0 + i][x0 + b];
      if (pixel == first) continue;
      if (second < 0) second = pixel;
      if (pixel != second) return -1;  // three colours: no glyph
      bits |= static_cast<uint8_t>(0x80 >> b);
    }
    rows[i] = bits;
  }
  if (second < 0) return ' ';  // one colour: a blank cell

  // Either colour may be the foreground. Prefer the reading whose background
  // is the current text background, then the printable characters.
  uint8_t inverse[kCellHeight];
  for (int i = 0; i < kCellHeight; ++i) inverse[i] = static_cast<uint8_t>(~rows[i]);
  auto find = [](const uint8_t* pattern) {
    int found = -1;
    for (int code = 0; code < 256; ++code) {
      if (std::memcmp(kFont8x14[code], pattern, kCellHeight) != 0) continue;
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
