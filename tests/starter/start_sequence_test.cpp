// SPDX-License-Identifier: GPL-3.0-or-later
// QXSTART's command tail forms and its start sequence: title, glow, wipe,
// background and logo box.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <vector>

#include "platform/input.h"
#include "platform/run_error.h"
#include "platform/video.h"
#include "starter/glow.h"
#include "starter/logo_box.h"
#include "starter/starter.h"
#include "starter/wipe.h"
#include "tests/starter/starter_fixture.h"

namespace qx::testing {
namespace {

TEST(ClassifyTail, EmptyNewGameOrAnythingElse) {
  struct Case {
    const char* tail;
    StartForm want;
  };
  const Case cases[] = {
      {"", StartForm::kHint},
      {"   ", StartForm::kHint},
      {"/NEWGAME", StartForm::kNewGame},
      {"/newgame", StartForm::kNewGame},
      {" /NewGame", StartForm::kNewGame},
      {"/NEWGAME ", StartForm::kStart},
      {"/NEWGAMES", StartForm::kStart},
      {"/QUORAX", StartForm::kStart},
      {"x", StartForm::kStart},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClassifyTail(c.tail), c.want) << '"' << c.tail << '"';
}

TEST(Glow, GoesFrom5UpTo60AndBackEndlessly) {
  std::vector<int> cycle;
  for (long step = 0; step < 2 * 112; ++step) cycle.push_back(GlowValue(step));
  EXPECT_EQ(cycle[0], 5);
  EXPECT_EQ(cycle[55], 60);
  EXPECT_EQ(cycle[56], 60);
  EXPECT_EQ(cycle[111], 5);
  EXPECT_EQ(cycle[112], 5);
  for (long step = 0; step < 112; ++step) {
    EXPECT_EQ(cycle[step], cycle[step + 112]);
    if (step > 0 && step != 56) {
      EXPECT_EQ(std::abs(cycle[step] - cycle[step - 1]), 1) << step;
    }
  }
}

TEST(Wipe, ColumnsOfTheFirstAndLastSteps) {
  EXPECT_EQ(WipeColumns(0),
            (std::array<int, 10>{0, 321, 1, 320, 2, 319, 3, 318, 4, 317}));
  EXPECT_EQ(WipeColumns(160), (std::array<int, 10>{160, 161, 161, 160, 162, 159,
                                                   163, 158, 164, 157}));
}

class StartSequenceTest : public StarterTest {
 protected:
  // Columns of the 320x200 screen that are colour 3 from top to bottom.
  static std::set<int> WipedColumns() {
    std::set<int> columns;
    const uint8_t* vga = VgaMemory();
    for (int x = 0; x < 320; ++x) {
      bool all = true;
      for (int y = 0; y < 200 && all; ++y)
        all = vga[y * 320 + x] == kWipeColour;
      if (all) columns.insert(x);
    }
    return columns;
  }

  static int CountColour(int colour, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) n += GetPixel(x, y) == colour;
    }
    return n;
  }
};

TEST_F(StartSequenceTest, EmptyTailPrintsTheHintAndReadsNothing) {
  std::filesystem::remove(drive_ / "Quorax.cfg");
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(RunStarter(""), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "\nStarten Sie QUORAX mit der bei der Installation eingestellten\n"
            "Tastenkombination von CrossPoint aus.\n\n");
  EXPECT_EQ(CurrentVideoMode(), VideoMode::kText80x25);
}

TEST_F(StartSequenceTest,
       MissingConfigurationOrSettingsEndWith53BeforeDrawing) {
  for (const auto& file :
       {drive_ / "Quorax.cfg", install_dir_ / "QRXSETUP.SET"}) {
    SCOPED_TRACE(file.string());
    std::filesystem::remove(file);
    for (const char* tail : {"/QUORAX", "/NEWGAME"}) {
      try {
        RunStarter(tail);
        ADD_FAILURE() << "no error";
      } catch (const RunError& e) {
        EXPECT_EQ(e.code(), 53);
      }
      EXPECT_EQ(CurrentVideoMode(), VideoMode::kText80x25);
    }
  }
}

// The title files are absent: a run that tried to show them would end with 53.
TEST_F(StartSequenceTest, TitleStyle1BuildsTheScreenWithoutTheTitle) {
  settings_.title_style = 1;
  WriteSettings();
  bool saw_256_colours = false;
  front_end_.on_pump = [&] {
    saw_256_colours |= CurrentVideoMode() == VideoMode::kVga320x200;
  };
  machine().SetFrontEnd(&front_end_);
  ASSERT_EQ(RunStarter("/QUORAX"), 0);
  EXPECT_FALSE(saw_256_colours);
  EXPECT_EQ(CurrentVideoMode(), VideoMode::kEga640x350);
  EXPECT_EQ(std::count(VgaMemory(), VgaMemory() + 64000, 0), 64000);
  EXPECT_EQ(GetPixel(0, 0), kBackgroundColour);
  EXPECT_EQ(GetPixel(639, 349), kBackgroundColour);
}

// 1.4 is not 1: the run goes for the title picture, whose files are absent,
// and ends with 53 in the 320x200 mode.
TEST_F(StartSequenceTest, FractionalTitleStyleAsksForTheTitlePicture) {
  std::ofstream(install_dir_ / "QRXSETUP.SET", std::ios::binary)
      << "1.4,7,6,15,0\r\n";
  try {
    RunStarter("/QUORAX");
    ADD_FAILURE() << "no error";
  } catch (const RunError& e) {
    EXPECT_EQ(e.code(), 53);
  }
  EXPECT_EQ(CurrentVideoMode(), VideoMode::kVga320x200);
}

TEST_F(StartSequenceTest, KeyBeforeTheGlowEndsItAtOnceAndIsConsumed) {
  WriteTestPalette();
  WriteTestPicture();
  PushExtendedKey(72);
  ASSERT_EQ(RunStarter("/QUORAX"), 0);
  EXPECT_FALSE(KeyWaiting());
  // No glow step ran: 123 and 124 stay black, 125 keeps the palette file's.
  for (int entry : {123, 124}) {
    int r, g, b;
    GetDacRegister(entry, r, g, b);
    EXPECT_EQ(r + g + b, 0) << entry;
  }
  int r, g, b;
  GetDacRegister(125, r, g, b);
  EXPECT_EQ(r + 256L * g + 65536L * b, TestPaletteNumber(125));
  // The wipe covered the whole 320x200 screen.
  EXPECT_EQ(WipedColumns().size(), 320u);
}

TEST_F(StartSequenceTest, KeyDuringTheGlowEndsItAtTheNextStep) {
  WriteTestPalette();
  WriteTestPicture();
  // Record every new glow value; after the 80th (36, on the way down) press a
  // key.
  std::vector<int> seen;
  bool pressed = false;
  front_end_.on_pump = [&] {
    if (CurrentVideoMode() != VideoMode::kVga320x200) return;
    int r, g, b;
    GetDacRegister(123, r, g, b);
    if (r != 0 && (seen.empty() || seen.back() != r)) seen.push_back(r);
    if (seen.size() == 80 && !pressed) {
      PushKey('a');
      pressed = true;
    }
  };
  machine().SetFrontEnd(&front_end_);
  ASSERT_EQ(RunStarter("/QUORAX"), 0);
  EXPECT_FALSE(KeyWaiting());
  // The glow rose from 5 to 60 and came down to the step before the key.
  ASSERT_GE(seen.size(), 80u);
  EXPECT_LE(seen.size(), 81u);
  EXPECT_EQ(seen.front(), 5);
  EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), 60);
  EXPECT_EQ(seen[79], 36);
  for (int entry : {123, 124, 125}) {
    int r, g, b;
    GetDacRegister(entry, r, g, b);
    EXPECT_EQ(r, seen.back()) << entry;
    EXPECT_EQ(g + b, 0) << entry;
  }
  EXPECT_EQ(CurrentVideoMode(), VideoMode::kEga640x350);
}

TEST_F(StartSequenceTest, WipeFillsFromBothEdgesIn33Steps) {
  SetVideoMode(VideoMode::kVga320x200, Picture::kClear);
  std::vector<std::set<int>> steps;
  front_end_.on_pump = [&] {
    std::set<int> now = WipedColumns();
    if (steps.empty() ? !now.empty() : now != steps.back())
      steps.push_back(now);
  };
  machine().SetFrontEnd(&front_end_);
  Wipe();
  ASSERT_EQ(steps.size(), 33u);
  EXPECT_EQ(steps.front(), (std::set<int>{0, 1, 2, 3, 4, 317, 318, 319}));
  EXPECT_EQ(steps.back().size(), 320u);
  // Before the last step, only 160 and 161 were left.
  std::set<int> left;
  for (int x = 0; x < 320; ++x) {
    if (!steps[31].count(x)) left.insert(x);
  }
  EXPECT_EQ(left, (std::set<int>{160, 161}));
}

TEST_F(StartSequenceTest, BackgroundLogoBoxAndLogo) {
  settings_.title_style = 1;
  WriteSettings();
  PaintPattern();
  ASSERT_EQ(RunStarter("/QUORAX"), 0);
  // Blue outline: top and left edges stay; right and bottom edges lie inside
  // the yellow rectangle and are filled over.
  EXPECT_EQ(CountColour(1, 391, 5, 634, 5), 244);
  EXPECT_EQ(CountColour(1, 391, 5, 391, 45), 41);
  EXPECT_EQ(CountColour(1, 0, 0, 639, 349), 244 + 41 - 1);
  // Yellow outline complete.
  EXPECT_EQ(CountColour(14, 392, 6, 635, 6), 244);
  EXPECT_EQ(CountColour(14, 392, 46, 635, 46), 244);
  EXPECT_EQ(CountColour(14, 392, 6, 392, 46), 41);
  EXPECT_EQ(CountColour(14, 635, 6, 635, 46), 41);
  // The logo, in colour 9 only inside the box, spans 396 to 631.
  int min_x = 640, max_x = -1, outside = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (GetPixel(x, y) != kLogoColour) continue;
      min_x = std::min(min_x, x);
      max_x = std::max(max_x, x);
      outside += !(x > 392 && x < 635 && y > 6 && y < 46);
    }
  }
  EXPECT_EQ(min_x, 396);
  EXPECT_EQ(max_x, 631);
  EXPECT_EQ(outside, 0);
  EXPECT_GT(CountColour(kLogoColour, 393, 7, 634, 45), 600);
  // Above the underline, the emblem and the seven letters of MORVANE stand
  // apart: eight groups of columns.
  int groups = 0;
  bool in_group = false;
  for (int x = 393; x <= 634; ++x) {
    const bool inked = CountColour(kLogoColour, x, 7, x, 38) > 0;
    groups += inked && !in_group;
    in_group = inked;
  }
  EXPECT_EQ(groups, 8);
  // The rest of the box and the screen outside the board are cyan.
  const int box = CountColour(kBackgroundColour, 393, 7, 634, 45) +
                  CountColour(kLogoColour, 393, 7, 634, 45);
  EXPECT_EQ(box, 242 * 39);
  // Everything else outside the board is the background.
  int not_background = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const bool in_box = x >= 391 && x <= 635 && y >= 5 && y <= 46;
      const bool in_board = x >= 70 && x <= 550 && y >= 60 && y <= 316;
      not_background +=
          !in_box && !in_board && GetPixel(x, y) != kBackgroundColour;
    }
  }
  EXPECT_EQ(not_background, 0);
}

}  // namespace
}  // namespace qx::testing
