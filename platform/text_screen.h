// The 80x25 text grid: over the graphics plane in 640x350 (8x14 glyph cells)
// and the character cells of text mode. Rows and columns count from 1.
#pragma once

#include <string_view>

namespace qx {

// Moves the cursor; out-of-range values are clamped to the grid.
void Locate(int row, int col);
int CursorRow();
int CursorColumn();

void SetTextColour(int foreground, int background);

// Prints code-page-437 text as glyphs (control codes are drawn, never
// executed), painting each cell's background, then a line end when asked.
// After column 80 the cursor waits at the end of the row (pending wrap): the
// next character wraps to column 1 of the next row, a line end moves to the
// next row without leaving an empty one. A wrap or line end on the last row
// of the text window scrolls the window up by one row.
void Print(std::string_view cp437, bool line_end);

// Sets the text window (rows top..bottom); the default is 1..25.
void SetTextWindow(int top, int bottom);

// Reads back the character shown in a cell: in 640x350 by matching the
// cell's pixels against the 8x14 font (any foreground/background pair),
// in text mode from the cell. Returns -1 when no glyph matches.
int ReadCellCharacter(int row, int col);

}  // namespace qx
