// SPDX-License-Identifier: GPL-3.0-or-later
// Video modes and drawing primitives of the display adapter, on the machine's
// screen. All drawing is clipped at the screen edges. A colour outside 0..15
// in the 640x350 mode throws RunError 5. Pixels that already have the colour
// drawn are not written, so redrawing an unchanged picture leaves the
// machine file's pages clean.
#pragma once

#include <cstdint>
#include <span>

#include "platform/machine_state.h"

namespace qx {

// The standard 16-colour palette as 8-bit RGB (0 black ... 15 white).
struct Rgb {
  uint8_t r, g, b;
};
extern const Rgb kEgaPalette[16];

// What selecting a mode does to the screen memory.
enum class Picture {
  kClear,  // the new mode's picture (for text mode the cells) is cleared
  kKeep,   // the memory and the cursor stay as they are
};

void SetVideoMode(VideoMode mode, Picture picture);
VideoMode CurrentVideoMode();

// --- 640x350x16 plane
void PutPixel(int x, int y, int colour);
int GetPixel(int x, int y);  // 0 outside the screen

// A pixel's place relative to the point a drawing is put at.
struct PixelOffset {
  int dx;
  int dy;
  bool operator==(const PixelOffset&) const = default;
};
// Sets the pixel at (x + dx, y + dy) of every offset, in their order: the
// pixels of PutPixel, as one drawing operation.
void PutPixels(int x, int y, std::span<const PixelOffset> offsets, int colour);

// Line from (x1, y1) to (x2, y2), both ends included. The pattern's bits are
// used from bit 15 down, one per pixel, starting afresh for every line;
// a 0 bit leaves the pixel. 0xFFFF is solid. General lines use Bresenham.
void DrawLine(int x1, int y1, int x2, int y2, int colour,
              uint16_t pattern = 0xFFFF);
void FillRect(int x1, int y1, int x2, int y2, int colour);
// Sets the pixels from (x, y) rightwards to the colours given, one per
// pixel, clipped at the screen edges. Every colour is checked before any
// pixel changes. Counts as screen activity only when a pixel changed.
void PutPixelRow(int x, int y, std::span<const uint8_t> colours);
void DrawRect(int x1, int y1, int x2, int y2, int colour);

// Sets every pixel 4-connected to the seed that is not of the border colour
// to the fill colour. Iterative scan-line fill. A seed outside the screen or
// already of the border colour changes nothing.
void FloodFill(int x, int y, int fill_colour, int border_colour);

// Outline of an ellipse with horizontal radius r and vertical radius
// r * 187 / 256, closed (4-connected ring), so a fill from the centre stays
// inside.
void DrawEllipse(int cx, int cy, int radius, int colour);

// --- 320x200x256
// Loads the power-on palette registers: the 16 standard colours, then greys.
void LoadStandardDac(MachineState& state);
uint8_t* VgaMemory();  // 64000 bytes, row-major
// Counts writes made through VgaMemory() as one drawing operation, so that
// the window shows them.
void VgaMemoryWritten();
void SetDacRegister(int index, int red, int green, int blue);  // 6-bit values
void GetDacRegister(int index, int& red, int& green, int& blue);
// Vertical line on the 320x200 plane, clipped.
void VgaVerticalLine(int x, int y1, int y2, int colour);

// Waits for the next 70 Hz vertical retrace (virtual time: advances 1/70 s).
void WaitRetrace();

}  // namespace qx
