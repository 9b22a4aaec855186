// SPDX-License-Identifier: GPL-3.0-or-later
// qrxsetup without options on a terminal: the questions end with the input,
// and nothing is asked where the answers could not be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/setup/qrxsetup_run.h"

namespace qx {
namespace {

using testing::QrxsetupTest;

TEST_F(QrxsetupTest, EndOfInputAtAnyQuestionWritesNothing) {
  CreateDrive();
  // A colour the questions do not take, kept as the shown value: Enter keeps
  // refusing it until the input ends.
  Put("QUORAX/QRXSETUP.SET", " 2 \r\n 7 \r\n 6 \r\n 16 \r\n 0 \r\n");
  const std::string config = Get("Quorax.cfg");
  const std::string settings = Get("QUORAX/QRXSETUP.SET");
  struct Case {
    const char* typed;
    const char* last_question;
  };
  const Case cases[] = {
      {"", "Verzeichnis von CrossPoint [C:\\XP\\]: "},
      {"D:\\XP\n", "Eigene E-Mail-Adresse []: "},
      {"\nich@box.de\nHans\n\n",
       "Titelbild (1 = 16 Farben, 2 = 256 Farben) [2]: "},
      // Every game mail carries the address: an empty one is asked again.
      {"\n\n", "Bitte die eigene E-Mail-Adresse eingeben"},
      {"\nich@box.de\n\n\n3\n", "Bitte eine Zahl von 1 bis 2 eingeben."},
      {"\nich@box.de\n\n\n\n\n\n", "Farbe der eigenen Figuren (0-15) [16]: "},
      {"\nich@box.de\n\n\n\n\n\n\n\n\n",
       "Bitte eine Zahl von 0 bis 15 eingeben."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(RunOnTerminal(std::string(c.typed) + "\x04"), 2) << out_;
    EXPECT_NE(out_.find(c.last_question), std::string::npos) << out_;
    EXPECT_NE(
        out_.find("Die Einrichtung ist abgebrochen; nichts wurde gespeichert."),
        std::string::npos)
        << out_;
    EXPECT_EQ(Get("Quorax.cfg"), config);
    EXPECT_EQ(Get("QUORAX/QRXSETUP.SET"), settings);
  }

  // Answered to the end, refused answers asked again, it writes both files.
  ASSERT_EQ(
      RunOnTerminal(
          "D:\\XP\nich@box.de\nHans M\xC3\xBCller, Sen.\nHans\nC:\\QUORAX\n"
          "1\n9\n\n14\n\n\x04"),
      0)
      << out_;
  EXPECT_NE(out_.find("Der Name darf kein Komma enthalten."), std::string::npos)
      << out_;
  EXPECT_EQ(
      Get("Quorax.cfg"),
      "D:\\XP\\\r\nich@box.de\r\nHans\r\nC:\\QUORAX\\\r\nQUORAX V1.0\r\n");
  EXPECT_EQ(Get("QUORAX/QRXSETUP.SET"), " 1 \r\n 9 \r\n 6 \r\n 14 \r\n 0 \r\n");
}

TEST_F(QrxsetupTest, SaysWhatIsMissingBeforeAskingAnything) {
  struct Case {
    const char* name;
    const char* removed;  // relative to the drive's parent
    const char* message;
  };
  const Case cases[] = {
      {"no installation directory", "drive_c/QUORAX",
       "Das Verzeichnis C:\\QUORAX\\ fehlt ("},
      {"no drive C", "drive_c", "Das Verzeichnis C:\\ fehlt ("},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CreateDrive();
    std::filesystem::remove_all(root() / c.removed);
    EXPECT_EQ(RunOnTerminal("\n\n\n\n\n\n\n\n\n\x04"), 2) << out_;
    EXPECT_NE(out_.find(c.message), std::string::npos) << out_;
    EXPECT_NE(out_.find("qrxsetup --create-drive HOSTVERZEICHNIS"),
              std::string::npos)
        << out_;
    EXPECT_EQ(out_.find("Verzeichnis von CrossPoint"), std::string::npos)
        << out_;
    EXPECT_FALSE(std::filesystem::exists(drive() / "QUORAX/QRXSETUP.SET"));
  }
}

}  // namespace
}  // namespace qx
