// SPDX-License-Identifier: GPL-3.0-or-later
#include <filesystem>
#include <string>
#include <vector>

#include "controller/board_model.h"
#include "controller/main_menu.h"
#include "controller/opponent_search.h"
#include "controller/search_settings.h"
#include "controller/startup.h"
#include "platform/input.h"
#include "platform/video.h"
#include "tests/controller_replay/run_fixture.h"

namespace qx::testing {
namespace {

// Runs the opponent search from its bar through the server and board pages to the mail files it
// writes, and lets a second controller start a game from one of them. Input is queued in advance
// or pushed by scripted steps, which run while the search waits and can examine the screen halfway
// through. Mails are compared line by line, and a file that does not end in CR LF fails. The
// controller and the Autoexec directory are shared by the cases of a test, so leftovers are
// cleared between them.
std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos;
       start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(start, text.size()) << "text after the last CR LF";
  return lines;
}

// Both corners belong to the area. Looking for a colour anywhere in it lets a test prove that a
// text is shown without depending on the shape of its letters.
bool AnyPixel(int x1, int y1, int x2, int y2, int colour) {
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (GetPixel(x, y) == colour) return true;
    }
  }
  return false;
}

// The 75 characters stand in screen columns 2 to 76. The blanks at 0 and 38 and at 41 and 74
// enclose the two entries and give way to the triangles.
const std::string kBar =
    " Spielgegner vom Morvane-Server suchen    ...in div. Schachbrettern"
    " suchen ";

class OpponentSearchTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    // The directory has to exist even when no mail is expected, because directory_iterator throws
    // on a missing path.
    std::filesystem::create_directories(AutoexecDir());
    run_.game.PlayerSide = 1;
    SetUpStartPosition(run_.game);
  }
  std::filesystem::path AutoexecDir() const {
    return TempDir().parent_path() / "drive" / "XP" / "Autoexec";
  }
  // The order of the names is unspecified, which does not matter while the expected lists hold at
  // most one; a case with two mails would have to sort them.
  std::vector<std::string> AutoexecFiles() const {
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(AutoexecDir())) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }
  std::vector<std::string> Mail(const std::string& name) const {
    return SplitCrLf(ReadDriveFile("XP/Autoexec/" + name));
  }
};

// The bar is two characters shorter than the menu bar: "Setup" must not
// leave its last letters beside it.
TEST_F(OpponentSearchTest, TheBarLeavesNoLetterOfTheMenuBar) {
  run_.game.MenuSelection = 5;
  DrawMenuBar(run_.game);
  ASSERT_EQ(CellText(24, 73, 5), "Setup");
  PushKeys({kEsc});
  OpponentSearch(run_);
  std::string bar = kBar;
  bar[0] = '\x10';
  bar[38] = '\x11';
  // The menu bar reaches "Setup" in columns 73 to 77, but this bar ends in column 76, so without
  // blanking the "p" would remain. One blank, 75 characters and four blanks make up the full row
  // of 80.
  EXPECT_EQ(CellText(24, 1, 80), " " + bar + "    ");
}

TEST_F(OpponentSearchTest, EscOnAPageRestoresTheBoardAndWritesNoMail) {
  struct Case {
    const char* page;
    std::vector<std::string> keys_to_page;
    int frame_column;
  };
  for (const Case& c :
       {Case{"server", {kEnter}, 2}, Case{"board", {kRightKey, kEnter}, 43}}) {
    SCOPED_TRACE(c.page);
    // Commands pile up over the cases, and the comparison below expects those of one run.
    companions_.commands.clear();
    PushKeys(c.keys_to_page);
    bool panel = false;
    bool yellow_lines = false;
    ScriptedInput& input = Scripted();
    // The step only runs inside OpponentSearch, so the variables it captures by reference must
    // outlive that call. The results are kept in flags because the panel is gone by the time the
    // search returns.
    input.Add([&] {  // the page waits for its key
      panel = GetPixel(59, 50) == 15 && GetPixel(60, 51) == 15 &&
              GetPixel(61, 52) == 8 && GetPixel(550, 316) == 8 &&
              GetPixel(552, 318) == 15;
      yellow_lines = AnyPixel(67, 245, 550, 292, 14);
      PushKeys({kEsc});
    });
    input.Add([] { PushKeys({kEsc}); });  // back at the bar: leave
    OpponentSearch(run_);

    EXPECT_TRUE(panel);
    EXPECT_TRUE(yellow_lines);
    EXPECT_TRUE(AutoexecFiles().empty());
    EXPECT_EQ(Commands(), (std::vector<std::string>{"QXSTART.EXE /NEWGAME",
                                                    "QXBOARD.EXE /TEMP"}));
    // Each number is printed with a blank on either side and ended by CR LF, five characters a
    // line, so ten cover the first two lines.
    EXPECT_EQ(ReadDriveFile("QUORAX.tmp").substr(0, 10), " 0 \r\n 2 \r\n");
    EXPECT_FALSE(AnyPixel(59, 50, 552, 318, 15));  // the panel is gone
    EXPECT_TRUE(AnyPixel(50, 75, 66, 83, 8));      // rank label "8" again
    std::string bar = kBar;
    // Column 2 gives the triangles at 0 and 38, column 43 those at 41 and 74: the bar comes back
    // with the entry that was left still chosen.
    bar[c.frame_column - 2] = '\x10';
    bar[c.frame_column == 2 ? 38 : 74] = '\x11';
    EXPECT_EQ(CellText(24, 2, 75), bar);
    EXPECT_TRUE(CellHasColour(24, c.frame_column + 1, 4));
  }
}

TEST_F(OpponentSearchTest, PointerChoosesFromFortyUnitsAndRightButtonLeaves) {
  struct Case {
    const char* what;
    int dx;
    bool right_button;
    std::vector<std::string> keys;  // given after the first poll
    std::vector<std::string> mails;
  };
  // The keys open the page, pick an entry, acknowledge the confirmation and leave the bar.
  const Case cases[] = {
      {"40 right: the boards",
       40,
       false,
       {kEnter, "0", " ", kEsc},
       {"QuoraxB.msd"}},
      // "4" and "0" are no keys of the server page.
      {"39 right: the server",
       39,
       false,
       {kEnter, "4", "0", "1", " ", kEsc},
       {"Mv_Servr.msd"}},
      {"40 left: wraps to the boards",
       -40,
       false,
       {kEnter, "5", " ", kEsc},
       {"QuoraxB.msd"}},
      {"right button", 0, true, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removing the directory drops the mail of the previous case; it is created again at once for
    // the search to write into and the listing to read.
    std::filesystem::remove_all(AutoexecDir());
    std::filesystem::create_directories(AutoexecDir());
    // The pointer rests at 100 and this bar's bounds are 61 and 139. So 139 is still no movement,
    // while 140 counts as Right and 60 as Left, which wraps from the first entry to the second.
    SetMousePosition(100 + c.dx, 100);
    SetMouseButtons(false, c.right_button);
    ScriptedInput& input = Scripted();
    // The keys arrive only after the first poll, so the pointer movement has been handled before
    // Enter opens a page.
    input.Add([&] { PushKeys(c.keys); });
    OpponentSearch(run_);
    SetMouseButtons(false, false);
    EXPECT_EQ(AutoexecFiles(), c.mails);
    // A movement taken as a key puts the pointer back to its rest.
    EXPECT_EQ(MouseX(), c.dx == 39 ? 139 : 100);
  }
}

TEST_F(OpponentSearchTest, SearchRequestGoesToTheChosenEndpoint) {
  PushKeys({kEnter, "2"});
  bool confirmed = false;
  ScriptedInput& input = Scripted();
  input.Add([&] {  // the confirmation waits for a key
    confirmed = AnyPixel(70, 295, 550, 303, 12);
    PushKeys({" ", kEsc});
  });
  OpponentSearch(run_);
  EXPECT_TRUE(confirmed);
  // The key "2" stands for the second endpoint, which has index 1.
  EXPECT_EQ(Mail("Mv_Servr.msd"),
            (std::vector<std::string>{
                std::string("Empfaenger: ") + kSearchServerEndpoints[1],
                "Betreff: Quorax V1.0 Schachgegnersuche",
                "",
                "",
                "*** Schachgegnersuche Quorax ***",
                "tweiss@example.org",
                "Thomas Weiss",
                std::string(34, '*'),
                "*** Schachgegnersuche  Quorax ***",
                std::string(34, '*'),
                kSearchRequestNotice,
                std::string(34, '\xC4'),
            }));
}

// The second Enter needs no Right before it, because the bar returns with the board entry still
// chosen.
TEST_F(OpponentSearchTest,
       PostingIsAnInvitationThatStartsAGameAgainstThePoster) {
  // Two postings: only the second one waits in Autoexec.
  PushKeys({kRightKey, kEnter, "1", " ", kEnter, "0", " ", kEsc});
  OpponentSearch(run_);
  EXPECT_EQ(AutoexecFiles(), std::vector<std::string>{"QuoraxB.msd"});
  const std::vector<std::string> mail = Mail("QuoraxB.msd");
  // Both postings go to the same file name; the exact line count shows that the second was not
  // appended to the first.
  ASSERT_EQ(mail.size(), 39u);
  EXPECT_EQ(mail[0], "Empfaenger: /Z-NETZ/ALT/SCHACH");
  EXPECT_EQ(mail[1], "Betreff: Quorax V1.0 Schachgegnersuche");
  EXPECT_EQ(mail[4],
            "Diese Mail wurde automatisch von dem  Programm  Morvane  Quorax"
            " v1.0");
  EXPECT_EQ(mail[14], kBoardPostingInformation[0]);
  // These line numbers count from 1, the mail's indices from 0.
  for (int line : {3, 4, 11, 14, 17, 20, 25, 28, 31, 32, 33, 39}) {
    EXPECT_EQ(mail[line - 1], "") << "line " << line;
  }
  EXPECT_EQ(mail[33], "*** Morvane Quorax: Call NewGame ***");
  EXPECT_EQ(mail[34], "tweiss@example.org");
  EXPECT_EQ(mail[35], std::string(38, '*'));
  EXPECT_EQ(mail[36], kBoardPostingNotice);
  EXPECT_EQ(mail[37], std::string(38, '\xC4'));

  // The reader's QUORAX started on the posting.
  RecordingCompanions reader_companions;
  // This controller shares only the drive with the poster's, so what it knows of the opponent has
  // to come from the mail file.
  Controller reader;
  reader.companions = &reader_companions;
  reader.config.install_dir = "C:\\QX\\";
  reader.mail_path = "C:\\XP\\Autoexec\\QuoraxB.msd";
  DispatchMail(reader);
  EXPECT_EQ(reader.game.OpponentAddress, "tweiss@example.org");
  EXPECT_EQ(reader.game.OpponentKnown, 1);
  EXPECT_EQ(reader.game.SendMode, SendMode::kOpening);
  EXPECT_EQ(reader.game.PlayerSide, 1);
  // The path is built from the reader's own install directory.
  EXPECT_EQ(reader_companions.commands,
            std::vector<std::string>{"C:\\QX\\QXBOARD.EXE /KOMPLETT"});
}

}  // namespace
}  // namespace qx::testing
