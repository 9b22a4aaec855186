// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/message_file.h"

#include <gtest/gtest.h>

#include "platform/run_error.h"
#include "temp_drive.h"

namespace qx {
namespace {

using testing::CrLf;

class MessageFileTest : public testing::TempDriveTest {};

TEST_F(MessageFileTest, WritesTheFormCrossPointSends) {
  WriteFile("XP/AUTOEXEC/keep.txt", "");
  Config config;
  config.crosspoint_dir = "C:\\XP\\";
  const std::string path = AutoexecPath(config, "chess1.msd");
  EXPECT_EQ(path, "C:\\XP\\Autoexec\\chess1.msd");
  WriteMessageFile(path, "gegner@example.de", "Quorax 1.0 Datfile, Zug 1",
                   {"Zeile 1", "", "Zeile 3"});
  EXPECT_EQ(ReadFile("XP/AUTOEXEC/chess1.msd"),
            CrLf({"Empfaenger: gegner@example.de",
                  "Betreff: Quorax 1.0 Datfile, Zug 1", "", "", "Zeile 1", "",
                  "Zeile 3"}));
  // Written again: replaced whole.
  WriteMessageFile(path, "", "x", {});
  EXPECT_EQ(ReadFile("XP/AUTOEXEC/chess1.msd"),
            CrLf({"Empfaenger: ", "Betreff: x", "", ""}));
  // A recipient taken from a mail cannot bring a header line of its own
  // with a lone CR or other control codes.
  WriteMessageFile(path, "a@b.de\rBetreff: anders\t\x1a", "x", {});
  EXPECT_EQ(ReadFile("XP/AUTOEXEC/chess1.msd"),
            CrLf({"Empfaenger: a@b.deBetreff: anders", "Betreff: x", "", ""}));
}

TEST_F(MessageFileTest, MissingAutoexecDirectoryStopsWithPathNotFound) {
  try {
    WriteMessageFile("C:\\XP\\Autoexec\\chess1.msd", "a", "b", {"c"});
    FAIL() << "no error";
  } catch (const RunError& error) {
    EXPECT_EQ(error.number(), ErrorNo::kPathNotFound);
  }
  EXPECT_FALSE(Exists("XP"));
}

TEST_F(MessageFileTest, SenderAddressFromTheMailCopy) {
  const struct {
    const char* mail;
    const char* address;
  } cases[] = {
      {"Absender: hans@example.de (Hans Meier)\r\nText\r\n", "hans@example.de"},
      // The name's comma splits the item after the "(".
      {"ABSENDER:  hans@example.de  (Meier, Hans)\r\n", "hans@example.de"},
      {"absender:x@y.de\r\n", "x@y.de"},
      {"Von Absender ohne Doppelpunkt\r\n", "Von Absender ohne Doppelpunkt"},
      // Without a "(" a later sender item replaces the first.
      {"Absender: a@b.de\r\nText\r\nAbsender: c@d.de\r\n", "c@d.de"},
      // The "(" ends the scan.
      {"Absender: a@b.de (A)\r\nAbsender: c@d.de\r\n", "a@b.de"},
      {"Betreff: nichts\r\n", ""},
  };
  for (const auto& c : cases) {
    WriteFile("mail.txt", c.mail);
    EXPECT_EQ(SenderAddress("C:\\mail.txt"), c.address) << c.mail;
  }
}

}  // namespace
}  // namespace qx
