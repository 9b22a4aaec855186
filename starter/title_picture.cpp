// SPDX-License-Identifier: GPL-3.0-or-later
#include "starter/title_picture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/text_reader.h"
#include "platform/colours.h"
#include "platform/dos_file.h"
#include "platform/machine_state.h"
#include "platform/text_screen.h"
#include "platform/video.h"

namespace qx {
namespace {

// Shows the title picture in 320x200 mode from a palette file and a picture file in the
// installation directory. ShowTitlePicture sets the mode, prints a loading line, then loads the
// palette through ReadPaletteFile and ApplyPalette before CopyPicture places the pixels.
// VgaMemoryWritten follows the copy, which writes through a bare pointer.
constexpr uint64_t kScreenAddress = 0xA0000;  // A000:0000
constexpr uint64_t kScreenBytes = kVgaWidth * kVgaHeight;
constexpr size_t kHeaderBytes = 7;

unsigned Word(std::span<const uint8_t> file, size_t at) {
  return file[at] | (static_cast<unsigned>(file[at + 1]) << 8);
}

}  // namespace

DacColour DecodePaletteValue(double value) {
  // The file's numbers can be any text that reads as a number; keep the
  // arithmetic defined for huge or fractional ones.
  double whole = std::nearbyint(value);
  if (!std::isfinite(whole)) whole = 0;
  // Reduces the number modulo 2^24 so the cast to uint32_t is defined. fmod keeps the sign, hence
  // the correction below: -1 becomes 16777215, which decodes to 63, 63, 63.
  whole = std::fmod(whole, 16777216.0);
  if (whole < 0) whole += 16777216.0;
  const auto bits = static_cast<uint32_t>(whole);
  // Red is in the lowest byte, then green, then blue, six bits each: 63 + 256 * 10 = 2623 gives
  // (63, 10, 0).
  return {static_cast<int>(bits & 0x3F), static_cast<int>((bits >> 8) & 0x3F),
          static_cast<int>((bits >> 16) & 0x3F)};
}

TitlePalette ReadPaletteFile(const std::string& dos_path) {
  TextReader reader(dos_path);
  return ReadPalette(reader);
}

TitlePalette ReadPalette(TextReader& reader) {
  TitlePalette palette;
  for (DacColour& entry : palette)
    entry = DecodePaletteValue(reader.ReadNumber());
  return palette;
}

void ApplyPalette(const TitlePalette& palette) {
  for (int i = 0; i < 256; ++i) {
    SetDacRegister(i, palette[i].red, palette[i].green, palette[i].blue);
  }
}

size_t CopyPicture(std::span<const uint8_t> file, uint8_t* screen) {
  if (file.size() < kHeaderBytes) return 0;
  // Header words are little-endian: segment at byte 1, offset at 3, length at 5. Byte 0 is not
  // examined.
  const uint64_t address =
      static_cast<uint64_t>(Word(file, 1)) * 16 + Word(file, 3);
  uint64_t count = Word(file, 5);
  // A length larger than the data present is cut to what the file holds.
  count = std::min<uint64_t>(count, file.size() - kHeaderBytes);
  // Intersect [address, address + count) with the screen memory.
  const uint64_t begin = std::max(address, kScreenAddress);
  const uint64_t end = std::min(address + count, kScreenAddress + kScreenBytes);
  if (begin >= end) return 0;
  // Data addressed below the screen is skipped: segment 9FFFh with offset 0 starts 16 bytes early,
  // so copying begins at the 17th data byte.
  const uint8_t* source = file.data() + kHeaderBytes + (begin - address);
  std::copy(source, source + (end - begin), screen + (begin - kScreenAddress));
  return end - begin;
}

void ShowTitlePicture(const std::string& install_dir) {
  SetVideoMode(VideoMode::kVga320x200, Picture::kClear);
  // In white on black; the colours of later text stay as they were.
  const TextColours colours = CurrentTextColours();
  SetTextColour(kWhite, kBlack);
  Print("QUORAX Loading...", LineEnd::kNewLine);
  SetTextColour(colours.foreground, colours.background);
  ApplyPalette(ReadPaletteFile(install_dir + "quorax.pal"));
  // Must follow ApplyPalette, which would otherwise overwrite the black.
  for (int entry : {124, 123, 122}) SetDacRegister(entry, 0, 0, 0);
  const std::vector<uint8_t> picture =
      ReadBinaryFile(install_dir + "quorax.pic");
  CopyPicture(picture, VgaMemory());
  VgaMemoryWritten();
}

}  // namespace qx
