// SPDX-License-Identifier: GPL-3.0-or-later
// The message files QUORAX leaves for CrossPoint: their names, the form
// they are written in, and the form read back: who they go to, the subject
// and the text.
#include "formats/message_file.h"

#include <gtest/gtest.h>

#include "platform/run_error.h"
#include "tests/support/drive_test.h"

namespace qx {
namespace {

using testing::CrLf;

class MessageFileTest : public testing::DriveTest {
 protected:
  MessageFileTest() : DriveTest({.name = "qxformats"}) {}
};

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

// Which names the outbox sends and the game book reads, and which of them
// are game replies of which N.
TEST(MessageFileName, MessageFilesAndReplyNumbers) {
  const struct {
    const char* name;
    bool message_file;
    int reply_number;
  } cases[] = {
      {"chess1.msd", true, 1},
      {"CHESS12.MSD", true, 12},
      {"Chess123456789.Msd", true, 123456789},
      {"chess1234567890.msd", true, 0},  // more than nine digits
      {"chess01.msd", true, 0},
      {"chess.msd", true, 0},
      {"chessx.msd", true, 0},
      {"Mv_Servr.msd", true, 0},
      {".chess1.msd", false, 0},  // hidden
      {".msd", false, 0},
      {"chess1.msd.txt", false, 0},
      {"chess1.eml", false, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsMessageFileName(c.name), c.message_file) << c.name;
    EXPECT_EQ(ReplyNumberOfName(c.name), c.reply_number) << c.name;
  }
  EXPECT_EQ(ReplyFileName(7), "chess7.msd");
}

TEST(MessageFile, ReadsRecipientSubjectAndTextFromLineFive) {
  const MessageFile file = ParseMessageFile(
      "Empfaenger: bob@quorax.test\r\nBetreff: Quorax 1.0 Datfile, Zug "
      "5\r\n\r\n\r\n"
      "*** QUORAX DatFile Begin ***\r\n 1 \r\nSch\x94n\r\n\r\n");
  EXPECT_TRUE(file.readable);
  EXPECT_EQ(file.recipient, "bob@quorax.test");
  EXPECT_EQ(file.subject, "Quorax 1.0 Datfile, Zug 5");
  // The trailing blanks of " 1 " and the final empty line are text.
  EXPECT_EQ(file.text, (std::vector<std::string>{"*** QUORAX DatFile Begin ***",
                                                 " 1 ", "Sch\x94n", ""}));
  EXPECT_EQ(ParseMessageFile("Empfaenger: a@b\nBetreff: s\n\n\nx\n").text,
            std::vector<std::string>{"x"});
}

TEST(MessageFile, TellsAddressesFromBoardsAndNobody) {
  struct Case {
    const char* line1;
    bool readable;
    Recipient kind;
  };
  const Case cases[] = {
      {"Empfaenger: bob@quorax.test", true, Recipient::kMailAddress},
      {"Empfaenger:   k.schwarz@mail.example.org  ", true,
       Recipient::kMailAddress},
      {"Empfaenger: /VISTA/SCHACHMATT/PARTIEN", true, Recipient::kBoard},
      {"Empfaenger: /Z-NETZ/ALT/SCHACH", true, Recipient::kBoard},
      {"Empfaenger: FIDO/SCHACH.GER", true, Recipient::kBoard},
      {"Empfaenger: a@b, c@d", true, Recipient::kBoard},
      {"Empfaenger: @quorax.test", true, Recipient::kBoard},
      {"Empfaenger: ", true, Recipient::kMissing},
      {"Empfaenger:", true, Recipient::kMissing},
      {"An: bob@quorax.test", false, Recipient::kMissing},
  };
  for (const Case& c : cases) {
    const MessageFile file = ParseMessageFile(
        std::string(c.line1) + "\r\nBetreff: x\r\n\r\n\r\ny\r\n");
    EXPECT_EQ(file.readable, c.readable) << c.line1;
    EXPECT_EQ(file.kind, c.kind) << c.line1;
  }
  EXPECT_FALSE(ParseMessageFile("Empfaenger: a@b\r\n").readable);
  EXPECT_FALSE(ParseMessageFile("").readable);
}

}  // namespace
}  // namespace qx
