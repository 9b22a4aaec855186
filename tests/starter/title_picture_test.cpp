// SPDX-License-Identifier: GPL-3.0-or-later
// The title picture loader: palette numbers, the picture header, the files
// the build generates, and the errors of missing or short files.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <vector>

#include "platform/dos_file.h"
#include "platform/fonts.h"
#include "platform/run_error.h"
#include "platform/text_screen.h"
#include "platform/video.h"
#include "starter/starter.h"
#include "starter/title_picture.h"
#include "tests/starter/starter_fixture.h"

namespace qx::testing {
namespace {

// Checks the title picture loader from its parts up to a whole run. Table-driven tests feed
// DecodePaletteValue and CopyPicture directly, with plain buffers in place of the screen. The
// fixture tests then put palette and picture files on the temporary drive, call ShowTitlePicture
// or RunStarter, and read the result back from video memory, the DAC and the text state. The last
// test runs the same reading functions over the generated files, outside the temporary drive.
TEST(DecodePaletteValue, SplitsComponentsAndKeepsTheirLowSixBits) {
  struct Case {
    double value;
    DacColour want;
  };
  const Case cases[] = {
      {0, {0, 0, 0}},
      {63 + 256 * 32 + 65536 * 1, {63, 32, 1}},
      {65536.0 * 63 + 256 * 63 + 63, {63, 63, 63}},
      {64, {0, 0, 0}},                 // red 64: low six bits 0
      {255 + 256 * 100, {63, 36, 0}},  // 255 -> 63, 100 -> 36
      {16777216.0 + 5, {5, 0, 0}},     // above 24 bits: wraps
      {-1, {63, 63, 63}},              // 0xFFFFFF
      {2.5, {2, 0, 0}},                // halves to the even one
      {1e300, {0, 0, 0}},              // defined, whatever it is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const DacColour got = DecodePaletteValue(c.value);
    // For this value only the upper bound of the components is checked, so its entry in the table
    // is not compared.
    if (c.value == 1e300) {
      EXPECT_LE(std::max({got.red, got.green, got.blue}), 63);
    } else {
      EXPECT_EQ(got, c.want);
    }
  }
}

std::vector<uint8_t> PictureFile(unsigned segment, unsigned offset,
                                 unsigned count, size_t body_bytes) {
  // The seven header bytes: one leading byte, then segment, offset and count as 16-bit values, low
  // byte first. Segment 0xA000 is stored as 00 A0.
  std::vector<uint8_t> file = {0x00,
                               static_cast<uint8_t>(segment),
                               static_cast<uint8_t>(segment >> 8),
                               static_cast<uint8_t>(offset),
                               static_cast<uint8_t>(offset >> 8),
                               static_cast<uint8_t>(count),
                               static_cast<uint8_t>(count >> 8)};
  // Body bytes run from 1 to 200 and are never 0, so a zero left on the screen means that nothing
  // was written there.
  for (size_t i = 0; i < body_bytes; ++i)
    file.push_back(static_cast<uint8_t>(1 + i % 200));
  return file;
}

TEST(CopyPicture, WritesOnlyWhatLandsInTheScreenMemory) {
  struct Case {
    const char* what;
    unsigned segment, offset, count;
    size_t body;
    size_t written;
    long first_target;  // screen offset of body byte 0 (may be negative)
  };
  // The target address is segment * 16 + offset, and the screen covers 64000 bytes from 0xA0000.
  // 0x9FFF:0x10 is therefore exactly the screen start, while 0x9FFF:0 lies 16 bytes before it, so
  // 100 - 16 = 84 bytes land. 0xAFA0:0 is 0xAFA00, the first address past the screen.
  const Case cases[] = {
      {"full screen", 0xA000, 0, 64000, 64000, 64000, 0},
      {"small picture", 0xA000, 0, 320, 320, 320, 0},
      {"same address, other segment", 0x9FFF, 0x10, 1000, 1000, 1000, 0},
      {"offset into the screen", 0xA000, 100, 64000, 64000, 63900, 100},
      {"starts before the screen", 0x9FFF, 0x0, 100, 100, 84, -16},
      {"more than 64000 bytes", 0xA000, 0, 65535, 65535, 64000, 0},
      {"count beyond the file", 0xA000, 0, 64000, 500, 500, 0},
      {"elsewhere in memory", 0x0000, 0, 1000, 1000, 0, 0},
      {"above the screen", 0xAFA0, 0, 1000, 1000, 0, 0},
      {"top of the address space", 0xFFFF, 0xFFFF, 0xFFFF, 100, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint8_t> file =
        PictureFile(c.segment, c.offset, c.count, c.body);
    std::vector<uint8_t> screen(64000, 0);
    EXPECT_EQ(CopyPicture(file, screen.data()), c.written);
    size_t nonzero = 0;
    for (long at = 0; at < 64000; ++at) {
      if (screen[at] == 0) continue;
      ++nonzero;
      // With a first target of -16, screen byte 0 must hold body byte 16, which has the value 17;
      // clipping at the start must skip body bytes, not shift them.
      const long body_index = at - c.first_target;
      ASSERT_GE(body_index, 0) << at;
      ASSERT_EQ(screen[at], 1 + body_index % 200) << at;
    }
    // The returned count is compared with the bytes actually found, so bytes missing or written
    // outside the expected range show up too.
    EXPECT_EQ(nonzero, c.written);
  }
}

TEST(CopyPicture, FileShorterThanItsHeaderCopiesNothing) {
  for (size_t size = 0; size < 7; ++size) {
    std::vector<uint8_t> file = PictureFile(0xA000, 0, 10, 0);
    // With an empty body the file is exactly its 7-byte header, so each size from 0 to 6 cuts into
    // the header itself.
    file.resize(size);
    std::vector<uint8_t> screen(64000, 0);
    EXPECT_EQ(CopyPicture(file, screen.data()), 0u);
    EXPECT_EQ(std::count(screen.begin(), screen.end(), 0), 64000);
  }
}

class TitlePictureTest : public StarterTest {
 protected:
  // "QUORAX Loading..." in colour 15 on 0, 8x8 glyphs from the top-left.
  static void ExpectLoadingText() {
    const std::string text = "QUORAX Loading...";
    const uint8_t* vga = VgaMemory();
    int wrong = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      for (int r = 0; r < 8; ++r) {
        for (int b = 0; b < 8; ++b) {
          // The highest bit of a glyph row is its leftmost pixel.
          const bool set =
              kFont8x8[static_cast<unsigned char>(text[i])][r] & (0x80 >> b);
          // The comparison adds 0 or 1, so 17 characters of 64 pixels end in one count instead of
          // 1088 separate checks.
          wrong += vga[r * 320 + 8 * static_cast<int>(i) + b] != (set ? 15 : 0);
        }
      }
    }
    EXPECT_EQ(wrong, 0);
    // Guards against a blank font, with which an empty screen would match as well.
    EXPECT_GT(std::count(vga, vga + 320 * 8, 15), 100);
  }
};

TEST_F(TitlePictureTest, ShowsPaletteWithBlackGlowEntriesAndThePicture) {
  WriteTestPalette();
  WriteTestPicture();
  ShowTitlePicture("C:\\QUORAX\\");
  EXPECT_EQ(CurrentVideoMode(), VideoMode::kVga320x200);
  for (int entry = 0; entry < 256; ++entry) {
    int r, g, b;
    GetDacRegister(entry, r, g, b);
    const long n = TestPaletteNumber(entry);
    // Entries 122 to 124 must be black although the file gives them colours; the others are the
    // file's numbers split up, so entry 130 becomes {2, 32, 1}.
    const DacColour want =
        (entry >= 122 && entry <= 124)
            ? DacColour{0, 0, 0}
            : DacColour{int(n & 63), int((n >> 8) & 63), int(n >> 16)};
    EXPECT_EQ((DacColour{r, g, b}), want) << entry;
  }
  const uint8_t* vga = VgaMemory();
  // ASSERT stops at the first wrong pixel instead of reporting up to 64000 of them.
  for (int i = 0; i < 64000; ++i) ASSERT_EQ(vga[i], i % 251) << i;
}

TEST_F(TitlePictureTest, MissingOrShortFilesEndTheRunIn320x200) {
  struct Case {
    const char* what;
    bool palette, short_palette, picture;
    int error;
  };
  const Case cases[] = {
      {"no palette file", false, false, true, 53},
      {"no picture file", true, false, false, 53},
      {"255 palette numbers", true, true, true, 62},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one drive, so files of the case before have to go first.
    std::filesystem::remove(install_dir_ / "quorax.pal");
    std::filesystem::remove(install_dir_ / "quorax.pic");
    if (c.palette) {
      // Only the number of entries matters here: 255 lines leave the last one missing, which is
      // expected to give 62 rather than the 53 of a missing file.
      WritePalette(std::vector<long>(c.short_palette ? 255 : 256, 1));
    }
    if (c.picture) WriteTestPicture();
    // Starting each case in another mode shows that the run itself switched to 320x200, not the
    // case before it.
    SetVideoMode(VideoMode::kEga640x350, Picture::kClear);
    try {
      RunStarter("/QUORAX");
      // Reached only when the run returns normally; ADD_FAILURE records the failure and lets the
      // remaining cases go on.
      ADD_FAILURE() << "no error";
    } catch (const RunError& e) {
      EXPECT_EQ(e.code(), c.error);
    }
    EXPECT_EQ(CurrentVideoMode(), VideoMode::kVga320x200);
    if (!c.palette) ExpectLoadingText();
  }
}

// The loading line is white on black, yet it leaves the text colours as they
// were, so the error message printed after it appears in them.
TEST_F(TitlePictureTest, LoadingLineKeepsTheTextColours) {
  std::filesystem::remove(install_dir_ / "quorax.pal");
  // Both colours differ from the loading line's 15 on 0, so a loader that left its own colours
  // behind would be noticed.
  SetTextColour(9, 2);
  EXPECT_THROW(ShowTitlePicture("C:\\QUORAX\\"), RunError);
  ExpectLoadingText();
  EXPECT_EQ(CurrentTextColours().foreground, 9);
  EXPECT_EQ(CurrentTextColours().background, 2);
  // The loading line has ended with a line break, so a message printed next starts on row 2.
  EXPECT_EQ(CursorRow(), 2);
}

// The files the build makes: the loader's formats, all 64000 pixels, and the
// lettering in the glow entries with black outlines.
TEST(GeneratedTitleFiles, LoadAsPaletteAndFullScreenPicture) {
  const std::string dir = QX_TITLE_DIR;
  const TitlePalette palette = ReadPaletteFile(dir + "/quorax.pal");
  EXPECT_NE(palette[125], (DacColour{0, 0, 0}));  // visible before the glow
  const std::vector<uint8_t> file = ReadBinaryFile(dir + "/quorax.pic");
  // 7 header bytes and 64000 pixels.
  ASSERT_EQ(file.size(), 64007u);
  std::vector<uint8_t> screen(64000, 0);
  EXPECT_EQ(CopyPicture(file, screen.data()), 64000u);
  const std::set<uint8_t> used(screen.begin(), screen.end());
  // Each of these entries must colour at least one pixel.
  for (int entry : {122, 123, 124, 125})
    EXPECT_TRUE(used.count(entry)) << entry;
}

}  // namespace
}  // namespace qx::testing
