// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/config.h"

#include <gtest/gtest.h>

#include <utility>

#include "common/settings.h"
#include "platform/run_error.h"
#include "tests/platform_files/scratch_drive.h"

namespace qx {
namespace {

using testing::ErrorOf;

// Writes configuration and settings files to a scratch drive, reads them back and compares the
// fields or the error code. The configuration is read in three modes that split the same bytes
// differently, so each case lists one expected result per mode. Well-formed text is also read from
// memory and must give the same values as the file. Error cases rely on what is on the drive at
// that moment, so the order of writing and reading matters there.
class ConfigTest : public testing::ScratchDrive {};

// Lists the fields in the order they are filled, so a shift by one line or item shows plainly in a
// failed comparison.
std::vector<std::string> Values(const Config& config) {
  return {config.crosspoint_dir, config.own_address, config.user_name,
          config.install_dir, config.fifth_line};
}

TEST_F(ConfigTest, EachProgramReadsItsWay) {
  struct Case {
    const char* name;
    std::string file;
    // Expected values in the order of Values. The qxboard lists end in an empty text because that
    // mode leaves fifth_line unset.
    std::vector<std::string> quorax, qxboard, qxstart;
  };
  const Case cases[] = {
      {"plain",
       "C:\\XP\\\r\nich@box.de\r\nHans M\x81ller\r\nC:\\QUORAX\\\r\n1\r\n",
       {"C:\\XP\\", "ich@box.de", "Hans M\x81ller", "C:\\QUORAX\\", "1"},
       {"C:\\XP\\", "ich@box.de", "Hans M\x81ller", "C:\\QUORAX\\", ""},
       {"C:\\XP\\", "ich@box.de", "Hans M\x81ller", "C:\\QUORAX\\", "1"}},
      {"comma in line 1 shifts the line readers",
       "  C:\\XP\\ , rest\r\nich@box.de\r\nHans\r\nC:\\QUORAX\\\r\n1\r\n",
       {"C:\\XP\\", " rest", "ich@box.de", "Hans", "C:\\QUORAX\\"},
       {"C:\\XP\\", " rest", "ich@box.de", "Hans", ""},
       {"C:\\XP\\", "rest", "ich@box.de", "Hans", "C:\\QUORAX\\"}},
      {"comma in line 2 shifts only the item reader",
       "C:\\XP\\\r\n ich@box.de, Hans \r\nHans\r\nC:\\QUORAX\\\r\n1\r\n",
       {"C:\\XP\\", " ich@box.de, Hans ", "Hans", "C:\\QUORAX\\", "1"},
       {"C:\\XP\\", " ich@box.de, Hans ", "Hans", "C:\\QUORAX\\", ""},
       {"C:\\XP\\", "ich@box.de", "Hans", "Hans", "C:\\QUORAX\\"}},
      {"quoted line 1, LF line ends",
       "\"C:\\X,P\\\"\nich@box.de\nHans\nC:\\QUORAX\\\n1\n",
       {"C:\\X,P\\", "ich@box.de", "Hans", "C:\\QUORAX\\", "1"},
       {"C:\\X,P\\", "ich@box.de", "Hans", "C:\\QUORAX\\", ""},
       {"C:\\X,P\\", "ich@box.de", "Hans", "C:\\QUORAX\\", "1"}},
  };
  for (const Case& c : cases) {
    Put("Quorax.cfg", c.file);
    EXPECT_EQ(Values(ReadConfig(ConfigReader::kQuorax)), c.quorax) << c.name;
    EXPECT_EQ(Values(ReadConfig(ConfigReader::kQxboard)), c.qxboard) << c.name;
    EXPECT_EQ(Values(ReadConfig(ConfigReader::kQxstart)), c.qxstart) << c.name;
    // The same bytes in memory read the same.
    for (auto [mode, values] : {std::pair{ConfigReader::kQuorax, &c.quorax},
                                {ConfigReader::kQxboard, &c.qxboard},
                                {ConfigReader::kQxstart, &c.qxstart}}) {
      TextReader memory = TextReader::FromBytes(c.file);
      EXPECT_EQ(Values(ReadConfig(memory, mode)), *values)
          << c.name << " (in memory)";
    }
  }
}

TEST_F(ConfigTest, MissingFileAndTooFewLines) {
  // Must run before the file is written, as it expects the error for a missing file.
  EXPECT_EQ(ErrorOf([] { ReadConfig(ConfigReader::kQuorax); }), 53);
  // Four lines are one too few for the two modes that fill fifth_line, but enough for kQxboard,
  // which expects 0.
  Put("QUORAX.CFG", "C:\\XP\\\r\na\r\nb\r\nC:\\QUORAX\\\r\n");
  EXPECT_EQ(ErrorOf([] { ReadConfig(ConfigReader::kQuorax); }), 62);
  EXPECT_EQ(ErrorOf([] { ReadConfig(ConfigReader::kQxboard); }), 0);
  EXPECT_EQ(ErrorOf([] { ReadConfig(ConfigReader::kQxstart); }), 62);
}

class SettingsTest : public testing::ScratchDrive {};

TEST_F(SettingsTest, OneLineOrOneNumberPerLine) {
  // Commas, line ends, blanks and empty lines all separate the numbers, so each text must give the
  // same five values.
  const char* files[] = {
      "1,7,8,15,0\r\n", "1\r\n7\r\n8\r\n15\r\n0\r\n",
      " 1 \r\n 7 \r\n 8 \r\n 15 \r\n 0 \r\n",  // as the setup program writes
                                               // them
      "\r\n  1 , 7\n8 15\n\n0",
      "\"1\",\"7\"\r\n\" 8 \"\r\n\"15\",0\r\n",  // quoted numbers are numbers
      "1,7,8,15,0\r\n\x1a,garbage",  // nothing after the end-of-file mark
  };
  for (const char* file : files) {
    Put("Quorax/QrxSetup.set", file);
    TextReader memory = TextReader::FromBytes(file);
    for (const Settings& settings :
         {ReadSettings("C:\\QUORAX\\"), ReadSettings(memory)}) {
      EXPECT_EQ(settings.title_style, 1) << file;
      EXPECT_EQ(settings.light_square_colour, 7) << file;
      EXPECT_EQ(settings.dark_square_colour, 8) << file;
      EXPECT_EQ(settings.own_piece_colour, 15) << file;
      EXPECT_EQ(settings.opponent_piece_colour, 0) << file;
    }
  }
  // Out-of-range colours are read as they are; drawing rejects them.
  Put("Quorax/QRXSETUP.SET", "2,16,-1,6.5,7.5\r\n");
  // Fractions are rounded with halves going to the even number: 6.5 gives 6 and 7.5 gives 8.
  Settings odd = ReadSettings("C:\\QUORAX\\");
  EXPECT_EQ(odd.light_square_colour, 16);
  EXPECT_EQ(odd.dark_square_colour, -1);
  EXPECT_EQ(odd.own_piece_colour, 6);
  EXPECT_EQ(odd.opponent_piece_colour, 8);
}

// Only exactly 1 is the 16-colour title; every other value shows the title
// picture, a fraction near 1 included.
TEST_F(SettingsTest, TitleStyleOneOnlyWhenExactlyOne) {
  // 1.4 and 0.6 would both round to 1, so the title style cannot simply be rounded as the colours
  // are.
  const struct {
    const char* first;
    bool sixteen_colours;
  } cases[] = {
      {"1", true},    {"1.0", true},  {" +1 ", true}, {"1.4", false},
      {"0.6", false}, {"1.5", false}, {"0.5", false}, {"2", false},
      {"0", false},   {"-1", false},
  };
  for (const auto& c : cases) {
    Put("Quorax/QRXSETUP.SET", std::string(c.first) + ",7,8,15,0\r\n");
    // Only equality with 1 is checked; which other value a fraction turns into is left open.
    EXPECT_EQ(ReadSettings("C:\\QUORAX\\").title_style == 1, c.sixteen_colours)
        << c.first;
  }
}

TEST_F(SettingsTest, MissingFileAndTooFewNumbers) {
  // With the directory present the missing file gives 53; the next check names a directory that
  // does not exist and gets 76.
  MakeDir("QUORAX");
  EXPECT_EQ(ErrorOf([] { ReadSettings("C:\\QUORAX\\"); }), 53);
  EXPECT_EQ(ErrorOf([] { ReadSettings("C:\\NODIR\\"); }), 76);
  // Four numbers and an empty line: the empty line must not count as a fifth number of zero.
  Put("QUORAX/QRXSETUP.SET", "1,7,8,15\r\n\r\n");
  EXPECT_EQ(ErrorOf([] { ReadSettings("C:\\QUORAX\\"); }), 62);
  // The end-of-file mark after the 8 hides the last two numbers, leaving three.
  Put("QUORAX/QRXSETUP.SET", "1,7,8\x1a,15,0\r\n");
  EXPECT_EQ(ErrorOf([] { ReadSettings("C:\\QUORAX\\"); }), 62);
}

}  // namespace
}  // namespace qx
