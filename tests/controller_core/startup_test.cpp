// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/startup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "controller/board_display.h"
#include "controller/game_record.h"
#include "platform/input.h"
#include "platform/run_error.h"
#include "platform/video.h"
#include "temp_drive.h"

namespace qx {
namespace {

using testing::CrLf;

// Runs the controller's start on mails of different content and checks which companions it calls,
// the game state it leaves and the screen it stops on. StartUpTest puts a configuration, two
// companion programs and a mail on a temporary drive and records commands through a
// RecordingCompanions object. MailScanTest tries the two marker searches alone. The cases together
// fix an order: configuration and companions are checked on the text screen, the mail after the
// switch to graphics, then QXSTART is called, and QXBOARD follows if the mail holds a game.
const std::string kMarker = "*** Morvane Quorax: Call NewGame ***";

// The sender is side 2, so the receiver plays White. The two turns put White's pawn on 37 and
// Black's on 28.
std::string Block(const std::string& announcement, const std::string& message,
                  const std::string& address) {
  return CrLf({kDatFileBegin, announcement, message, address, "2", "#1", "*53",
               "37", "#2", "**12", "28", kDatFileEnd});
}

class StartUpTest : public testing::TempDriveTest {
 protected:
  // The base class goes first, as the files below are written to the drive it provides. Tests
  // delete or overwrite these files to provoke one failure at a time.
  void SetUp() override {
    TempDriveTest::SetUp();
    WriteFile("Quorax.cfg", CrLf({"C:\\XP\\", "ich@example.de", "Ich Selbst",
                                  "C:\\QX\\", "frei"}));
    WriteProgram("QX/QXSTART.EXE");
    WriteProgram("QX/QXBOARD.EXE");
    // StartUp reaches companions through this pointer, so commands end up in the recorder. The
    // files must exist all the same, because they are checked before anything is called.
    run_.companions = &companions_;
  }
  // A companion the host can start: an executable script.
  void WriteProgram(const std::string& relative) {
    WriteFile(relative, "#!/bin/sh\nexit 0\n");
    // The execute permission is part of the setup: without it StartUp stops with kFileNotFound.
    std::filesystem::permissions(drive() / relative,
                                 std::filesystem::perms(0755));
  }
  // Starts on a mail with the given text.
  bool Start(const std::string& mail) {
    WriteFile("Mail/brief.txt", mail);
    // The file is written as Mail/brief.txt but named in capitals with blanks around it, so a
    // start through here also depends on trimming the tail and on finding names regardless of
    // case.
    return StartUp(run_, "  C:\\MAIL\\BRIEF.TXT  ");
  }
  ErrorNo StartError(const std::string& mail) {
    try {
      Start(mail);
    } catch (const RunError& error) {
      return error.number();
    }
    // Reached when nothing was thrown. The failure is recorded, and kIllegalCall differs from what
    // the callers expect, so their comparison fails too.
    ADD_FAILURE() << "no error";
    return ErrorNo::kIllegalCall;
  }
  const std::vector<std::string>& commands() const {
    return companions_.commands;
  }

  // Declared before run_, so it is destroyed after the controller that points to it.
  RecordingCompanions companions_;
  Controller run_;
};

TEST_F(StartUpTest, InvitationSetsUpANewGameAsWhite) {
  // The invitation wins over a data block earlier in the same mail.
  ASSERT_TRUE(Start("Absender: a@b\r\n\r\n" + Block(" 0 ", "", "alt@x") +
                    CrLf({kMarker, "  einlader@example.de  "})));
  EXPECT_EQ(commands(),
            (std::vector<std::string>{"C:\\QX\\QXSTART.EXE /QUORAX",
                                      "C:\\QX\\QXBOARD.EXE /KOMPLETT"}));
  const GameState& game = run_.game;
  EXPECT_EQ(game.OpponentAddress, "einlader@example.de");
  EXPECT_EQ(game.PlayerSide, 1);
  EXPECT_EQ(game.OpponentKnown, 1);
  EXPECT_EQ(game.SendMode, SendMode::kOpening);
  EXPECT_EQ(game.MoveMade, MoveMade::kNotYet);
  EXPECT_EQ(game.GameSerial, 1);
  EXPECT_EQ(game.MenuSelection, 2);
  EXPECT_EQ(game.OwnPieces[61], kKing);
  EXPECT_TRUE(game.MoveLines.empty());
  EXPECT_EQ(CurrentVideoMode(), VideoMode::kEga640x350);
  EXPECT_EQ(run_.config.crosspoint_dir, "C:\\XP\\");
  EXPECT_EQ(run_.mail_path, "C:\\MAIL\\BRIEF.TXT");
}

TEST_F(StartUpTest, DataBlockLoadsTheGameWithoutWaitingForNothing) {
  // Announcement 0 and a message of blanks: no wait (an empty key buffer
  // would fail the test at the first wait).
  ASSERT_TRUE(Start("Absender: a@b\r\n\r\n" + Block(" 0 ", "   ", "s@x") +
                    "Gruss\r\n"));
  EXPECT_EQ(commands(),
            (std::vector<std::string>{"C:\\QX\\QXSTART.EXE /QUORAX",
                                      "C:\\QX\\QXBOARD.EXE /TEMP"}));
  const GameState& game = run_.game;
  EXPECT_EQ(game.PlayerSide, 1);
  EXPECT_EQ(game.SendMode, SendMode::kContinuing);
  EXPECT_EQ(game.OpponentKnown, 1);
  EXPECT_EQ(game.GameSerial, 1);
  EXPECT_EQ(game.MenuSelection, 2);
  EXPECT_EQ(game.OpponentAddress, "s@x");
  EXPECT_EQ(game.ShortMessage, "   ");
  EXPECT_EQ(game.MoveLines.size(), 6u);
  EXPECT_EQ(game.OwnPieces[37], kPawn);
  EXPECT_EQ(game.OpponentPieces[28], kPawn);
  // The board-state file QXBOARD /TEMP would read (the recorder drew nothing).
  const std::string state = ReadFile("QUORAX.tmp");
  EXPECT_EQ(state.size(), 640u);
}

TEST_F(StartUpTest, AnnouncementAndMessageEachWaitForOneKey) {
  const struct {
    const char* announcement;
    std::string message;
    int keys;
  } cases[] = {
      {" 1 ", "Gut gespielt", 2},
      {" 2 ", "Matt", 2},
      // Control characters from the mail are drawn, not executed (no bell).
      {" 0 ",
       "Klingel \x07 und Wagenr\x81"
       "cklauf \r",
       1},
      // Longer than a row: shown without scrolling the screen.
      {" 0 ", std::string(100, 'x'), 1},
  };
  for (const auto& c : cases) {
    ClearKeys();
    for (int k = 0; k < c.keys; ++k) PushKey(' ');
    companions_.commands.clear();
    run_.game = GameState{};
    const unsigned beeps = BeepCount();
    ASSERT_TRUE(Start(Block(c.announcement, c.message, "s@x")));
    EXPECT_FALSE(KeyWaiting()) << c.message;
    EXPECT_EQ(run_.game.ShortMessage, "") << "shown once, then emptied";
    EXPECT_EQ(AnnouncementNumber(run_.game.Announcement),
              c.announcement[1] - '0');
    EXPECT_EQ(BeepCount(), beeps) << c.message;
    EXPECT_EQ(GetPixel(33, 10), 4) << "the title stays in place";
  }
}

TEST_F(StartUpTest, EmptySenderAddressStillCountsAsAnOpponent) {
  ASSERT_TRUE(Start(Block(" 0 ", "", "")));
  // OpponentKnown follows from the block having been found, not from the address having text.
  EXPECT_EQ(run_.game.OpponentKnown, 1);
  EXPECT_EQ(run_.game.OpponentAddress, "");
  // No "Schachgegner: " line: its first letter would be at (37, 38).
  EXPECT_NE(GetPixel(37, 38), 9);
}

TEST_F(StartUpTest, NoMarkerOpensTheMenuWithoutAGame) {
  ASSERT_TRUE(Start(CrLf({"Hallo,", "  " + std::string(kDatFileBegin),
                          "> " + std::string(kDatFileBegin)})));
  EXPECT_EQ(commands(),
            (std::vector<std::string>{"C:\\QX\\QXSTART.EXE /QUORAX"}));
  EXPECT_EQ(run_.game.SendMode, SendMode::kNone);
  EXPECT_EQ(run_.game.OpponentKnown, 0);
  EXPECT_EQ(run_.game.GameSerial, 0);
  EXPECT_EQ(run_.game.MenuSelection, 1);
}

TEST_F(StartUpTest, EmptyTailGivesTheHintAndReadsNothing) {
  // With the configuration gone, any attempt to read it would throw kFileNotFound. A plain false
  // shows that the empty tail is handled first.
  std::filesystem::remove(drive() / "Quorax.cfg");
  EXPECT_FALSE(StartUp(run_, "   "));
  EXPECT_TRUE(commands().empty());
  EXPECT_EQ(CurrentVideoMode(), VideoMode::kText80x25);
}

TEST_F(StartUpTest, MailErrors) {
  // An empty mail is an error, unlike one with text but no marker. The next two end where the
  // opponent's address is due.
  EXPECT_EQ(StartError(""), ErrorNo::kInputPastEnd);
  EXPECT_EQ(StartError(CrLf({"Hallo", kMarker})), ErrorNo::kInputPastEnd);
  EXPECT_EQ(StartError(CrLf({kDatFileBegin, " 0 ", "msg"})),
            ErrorNo::kInputPastEnd);
  // A missing mail is found after the graphics screen, before QXSTART.
  companions_.commands.clear();
  try {
    StartUp(run_, "C:\\MAIL\\FEHLT.TXT");
    ADD_FAILURE() << "no error";
  } catch (const RunError& error) {
    EXPECT_EQ(error.number(), ErrorNo::kFileNotFound);
  }
  EXPECT_TRUE(commands().empty());
  EXPECT_EQ(CurrentVideoMode(), VideoMode::kEga640x350);
}

// A mail that is no regular file is refused when the mail is checked, before
// QXSTART: a FIFO would block the open, /dev/zero would fill memory. The
// alarm turns a hang into a failed test.
TEST_F(StartUpTest, MailThatIsNoRegularFileIsRefusedAtOnce) {
  ASSERT_EQ(::mkfifo((drive() / "FIFO.TXT").c_str(), 0600), 0);
  std::filesystem::create_directories(drive() / "MAIL.DIR");
  ::alarm(20);
  // A FIFO, a device and a directory get the same error, kAccessDenied, which keeps them apart
  // from a missing mail with kFileNotFound.
  for (const char* tail : {"C:\\FIFO.TXT", "/dev/zero", "C:\\MAIL.DIR"}) {
    companions_.commands.clear();
    try {
      StartUp(run_, tail);
      ADD_FAILURE() << "no error for " << tail;
    } catch (const RunError& error) {
      EXPECT_EQ(error.number(), ErrorNo::kAccessDenied) << tail;
    }
    EXPECT_TRUE(commands().empty()) << tail;
  }
  ::alarm(0);
}

TEST(MailPathFromTail, DropsBlanksAroundThePath) {
  // Blanks inside the path are kept, as in "/tmp/mein brief.txt". A tail of blanks gives an empty
  // path, the case in which StartUp returns false.
  const struct {
    const char* tail;
    const char* path;
  } cases[] = {
      {"C:\\MAIL\\BRIEF.TXT", "C:\\MAIL\\BRIEF.TXT"},
      {"   C:\\MAIL\\BRIEF.TXT  ", "C:\\MAIL\\BRIEF.TXT"},
      {" /tmp/mein brief.txt ", "/tmp/mein brief.txt"},
      {"    ", ""},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MailPathFromTail(c.tail), c.path) << c.tail;
}

TEST_F(StartUpTest, MissingConfigurationOrCompanionStopsOnTheTextScreen) {
  // QXSTART is still in place, yet it is not called: both companions are checked before either is
  // used.
  std::filesystem::remove(drive() / "QX/QXBOARD.EXE");
  EXPECT_EQ(StartError(CrLf({"x"})), ErrorNo::kFileNotFound);
  EXPECT_EQ(CurrentVideoMode(), VideoMode::kText80x25);
  EXPECT_TRUE(commands().empty());

  // A host executable of the same name counts as the companion.
  WriteProgram("QX/qxboard");
  std::filesystem::remove(drive() / "QX/QXSTART.EXE");
  WriteProgram("QX/qxstart");
  EXPECT_TRUE(Start(CrLf({"x"})));

  // Both companions can be found at this point, so the error comes from the missing configuration.
  std::filesystem::remove(drive() / "Quorax.cfg");
  EXPECT_EQ(StartError(CrLf({"x"})), ErrorNo::kFileNotFound);
}

// A companion that is there but cannot be started is found before the
// graphics screen, like a missing one, instead of leaving the board empty.
TEST_F(StartUpTest, CompanionThatCannotBeStartedStopsOnTheTextScreen) {
  const struct {
    const char* name;
    std::string bytes;
    std::filesystem::perms mode;
  } cases[] = {
      {"not executable", "#!/bin/sh\nexit 0\n", std::filesystem::perms(0644)},
      {"a text file", "QXBOARD\r\n", std::filesystem::perms(0755)},
      {"empty", "", std::filesystem::perms(0755)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("QX/QXBOARD.EXE", c.bytes);
    // The mode is set after the file is rewritten, so each case has its own bytes and permissions.
    // QXSTART stays usable, which leaves QXBOARD as the cause.
    std::filesystem::permissions(drive() / "QX/QXBOARD.EXE", c.mode);
    EXPECT_EQ(StartError(CrLf({"x"})), ErrorNo::kFileNotFound);
    EXPECT_EQ(CurrentVideoMode(), VideoMode::kText80x25);
    EXPECT_TRUE(commands().empty());
  }
}

TEST(OpponentLabel, ShortensAddressesLongerThanThirtyCharacters) {
  const std::string thirty = "abcdefghij@klmnopqrstuvwxyz.de";
  ASSERT_EQ(thirty.size(), 30u);
  EXPECT_EQ(OpponentLabel(thirty), thirty);
  // 31 characters become the first 26 plus the four of "[..]", which is 30 again, so a label does
  // not grow past the limit.
  EXPECT_EQ(OpponentLabel(thirty + "x"), thirty.substr(0, 26) + "[..]");
  EXPECT_EQ(OpponentLabel(""), "");
}

}  // namespace
}  // namespace qx
