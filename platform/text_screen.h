// SPDX-License-Identifier: GPL-3.0-or-later
// The text grid: 80x25 over the graphics plane in 640x350 (8x14 glyph cells),
// 40x25 over the 320x200 memory (8x8 glyphs, codes 0..127), and the character
// cells of text mode. Rows and columns count from 1.
#pragma once

#include <string_view>

namespace qx {

// Moves the cursor; out-of-range values are clamped to the grid.
void Locate(int row, int col);
int CursorRow();
int CursorColumn();

void SetTextColour(int foreground, int background);

struct TextColours {
  int foreground;
  int background;
};
// The colours the next Print uses, as SetTextColour last set them.
TextColours CurrentTextColours();

// Whether Print ends the line after the text.
enum class LineEnd { kNone, kNewLine };

// Prints code-page-437 text as glyphs (control codes are drawn, never
// executed), painting each cell's background, then a line end when asked.
// After the last column (80; 40 in 320x200) the cursor waits at the end of the
// row (pending wrap): the next character wraps to column 1 of the next row, a
// line end moves to the next row without leaving an empty one. A wrap or line
// end on the last row of the text window scrolls the window up by one row.
void Print(std::string_view cp437, LineEnd line_end);

// Sets the text window (rows top..bottom); the default is 1..25.
void SetTextWindow(int top, int bottom);

// Reads back the character shown in a cell: in the graphics modes by matching
// the cell's pixels against the mode's font (any foreground/background pair;
// a cell of one colour reads as a blank), in text mode from the cell.
// Returns -1 when no glyph matches or the cell is outside the grid.
int ReadCellCharacter(int row, int col);

}  // namespace qx
