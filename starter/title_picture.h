// SPDX-License-Identifier: GPL-3.0-or-later
// The title picture of the 320x200 mode: the palette file and the picture file.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "common/text_reader.h"

namespace qx {

// One 6-bit DAC register value.
struct DacColour {
  int red = 0;
  int green = 0;
  int blue = 0;
  friend bool operator==(const DacColour&, const DacColour&) = default;
};

using TitlePalette = std::array<DacColour, 256>;

// Splits a palette number red + 256 * green + 65536 * blue into its
// components. The number is rounded to a whole one and taken modulo 2^24
// (negative values wrap as a 24-bit word); each component keeps its low six
// bits, as the 6-bit DAC registers do.
DacColour DecodePaletteValue(double value);

// Reads the 256 numeric items of a palette file. Missing file: 53; fewer than
// 256 numbers: 62.
TitlePalette ReadPaletteFile(const std::string& dos_path);
// The same from an open reader of the file's text.
TitlePalette ReadPalette(TextReader& reader);

// Sets all 256 DAC registers.
void ApplyPalette(const TitlePalette& palette);

// Copies the picture file's bytes into the 64000-byte screen memory at
// A000:0000 as its 7-byte header directs (segment, offset, byte count,
// little-endian at offsets 1, 3, 5). Only the bytes whose target lies inside
// the screen memory are written: another load address shifts or drops them,
// a count above 64000 is cut off there. A count larger than the file holds
// copies what is there; a file shorter than its header copies nothing.
// Returns the number of bytes written.
size_t CopyPicture(std::span<const uint8_t> file, uint8_t* screen);

// Step 2 of the start sequence: 320x200 mode, "QUORAX Loading...", the
// palette file, entries 122..124 black, the picture file. Title files are
// install_dir + "quorax.pal" / ".pic"; a missing one ends the run with 53.
void ShowTitlePicture(const std::string& install_dir);

}  // namespace qx
