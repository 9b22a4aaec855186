// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>
#include <vector>

#include "board_screen/screen_helpers.h"
#include "controller/board_display.h"
#include "controller/board_model.h"
#include "controller/main_menu.h"
#include "controller/move_entry.h"
#include "controller/new_game.h"
#include "controller/reply_mail.h"
#include "controller/startup.h"
#include "platform/dos_file.h"
#include "platform/input.h"
#include "platform/run_error.h"
#include "platform/video.h"
#include "tests/controller_menu/menu_fixture.h"

namespace qx::testing {
namespace {

using Keys = std::vector<std::string>;

Keys Join(std::initializer_list<Keys> parts) {
  Keys keys;
  for (const Keys& part : parts)
    keys.insert(keys.end(), part.begin(), part.end());
  return keys;
}

// Whether any pixel of the rectangle shows the colour.
bool AnyPixel(int x1, int y1, int x2, int y2, int colour) {
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (GetPixel(x, y) == colour) return true;
    }
  }
  return false;
}

class MenuActionsTest : public MenuTest {
 protected:
  // A second player's run on the same machine and drive.
  Controller Player(const std::string& own_address, const std::string& mail) {
    Controller player = run_;
    player.game = GameState{};
    player.config.own_address = own_address;
    player.mail_path = mail;
    return player;
  }
  MenuExit Menu(Controller& player, int selection) {
    player.game.MenuSelection = selection;
    DrawMenuBar(player.game);
    return RunMainMenu(player);
  }
  // The move from one display square to another, Enter on both, from the
  // entry's start on 57; then the announcement keys and the short message.
  void Move(int from, int to, Keys announcement, const std::string& message) {
    Then(Join({CursorTo(from), {kEnter}, CursorPath(from, to), {kEnter}}));
    Then(announcement);
    Then({message, kEnter});
  }
  // Send from the "Spielzug" entry, with the confirmation acknowledged.
  void SendFromMove(std::string* confirmation = nullptr) {
    Then({kRight, kRight, kEnter});
    ThenDo([this, confirmation] {
      if (confirmation) *confirmation = CellText(24, 17, 44);
      PushKeys({" "});
    });
  }
};

const std::string kBegin = "*** QUORAX DatFile Begin ***";
const std::string kEnd = "***  QUORAX DatFile End  ***";

// White opens e2-e4, Black answers d7-d5, White takes exd5: each reply is
// the next player's mail, and each file is checked byte for byte.
TEST_F(MenuActionsTest, WorkedExampleRepliesByteForByte) {
  // White starts on a plain mail and types the opponent's address.
  Controller white = Player("weiss@example.org", "C:\\mail.txt");
  Then({kEnter});
  Then({"schwarz@example.org", kEnter});
  Then({kEnter});
  Move(53, 37, {kEnter}, "Dein Zug");
  std::string confirmation;
  const unsigned beeps = BeepCount();
  SendFromMove(&confirmation);
  Then({kEsc});
  EXPECT_EQ(Menu(white, 1), MenuExit::kEscape);
  EXPECT_EQ(confirmation, "QUORAX-DatFile wurde an CrossPoint gesendet.");
  EXPECT_EQ(BeepCount(), beeps);
  const std::string opening = ReadDriveFile("XP/Autoexec/chess1.msd");
  EXPECT_EQ(opening, CrLf({"Empfaenger: schwarz@example.org",
                           "Betreff: Quorax 1.0 Datfile, Zug 1", "", "", kBegin,
                           " 0 ", "Dein Zug", "weiss@example.org", "1", "#1",
                           "*53", "37", kEnd, ""}));

  // CrossPoint sends the reply (it leaves Autoexec) and Black runs on the
  // mail: the board is turned, d7 is display square 53.
  WriteDriveFile("mail_b.txt", opening);
  DeleteDosFile("C:\\XP\\Autoexec\\chess1.msd");
  Controller black = Player("schwarz@example.org", "C:\\mail_b.txt");
  Then({" "});  // the received short message
  DispatchMail(black);
  EXPECT_EQ(black.game.PlayerSide, 2);
  Then({kEnter});
  Move(53, 37, {kEnter}, "Gut");
  SendFromMove();
  Then({kEsc});
  EXPECT_EQ(RunMainMenu(black), MenuExit::kEscape);
  const std::string reply = ReadDriveFile("XP/Autoexec/chess1.msd");
  EXPECT_EQ(reply, CrLf({"Empfaenger: weiss@example.org",
                         "Betreff: Quorax 1.0 Datfile, Zug 2", "", "", kBegin,
                         " 0 ", "Gut", "schwarz@example.org", "2", "#1", "*53",
                         "37", "#2", "**12", "28", kEnd}));

  // White takes on d5, announces check, sends twice.
  WriteDriveFile("mail_c.txt", reply);
  DeleteDosFile("C:\\XP\\Autoexec\\chess1.msd");
  Controller white2 = Player("weiss@example.org", "C:\\mail_c.txt");
  Then({" "});
  DispatchMail(white2);
  Then({kEnter});
  // exd5 gives no check: the hint, and Enter keeps "Schach".
  Move(37, 28, {kRight, kEnter, kEnter}, "");
  SendFromMove();
  Then({kEnter});
  ThenDo([] { PushKeys({" "}); });
  Then({kEsc});
  EXPECT_EQ(RunMainMenu(white2), MenuExit::kEscape);
  EXPECT_EQ(ReadDriveFile("XP/Autoexec/chess1.msd"),
            CrLf({"Empfaenger: schwarz@example.org",
                  "Betreff: Quorax 1.0 Datfile, Zug 3",
                  "",
                  "",
                  kBegin,
                  " 1 ",
                  "",
                  "weiss@example.org",
                  "1",
                  "#1",
                  "*53",
                  "37",
                  "#2",
                  "**12",
                  "28",
                  "#3",
                  "**28",
                  "0",
                  "*37",
                  "28",
                  kEnd}));
  // The turn records stay in display squares: a second Send is the same.
  EXPECT_EQ(white2.game.TurnCapture, (Record{28, 0}));
  EXPECT_EQ(AutoexecEntries(), std::vector<std::string>{"chess1.msd"});
}

// The loaded game's reply keeps N = 1; the new game of the same run is 2.
TEST_F(MenuActionsTest, NewGameInTheSameRunGetsTheNextReplyFile) {
  WriteDriveFile(
      "mail_b.txt",
      CrLf({"Absender: weiss@example.org (Thomas Weiss)", "", kBegin, " 0 ", "",
            "weiss@example.org", "1", "#1", "*53", "37", kEnd}));
  run_.mail_path = "C:\\mail_b.txt";
  run_.config.own_address = "schwarz@example.org";
  DispatchMail(run_);
  Then({kEnter});
  Move(53, 37, {kEnter}, "");
  SendFromMove();
  Then({kLeft, kLeft, kLeft, kEnter});  // "Neues Spiel"
  std::string offered;
  ThenDo([&] {
    offered = CellText(25, 15, 17);
    PushKeys({kEnter});
  });
  Then({kEnter});
  Move(53, 37, {kEnter}, "");
  SendFromMove();
  Then({kEsc});
  companions_.commands.clear();
  EXPECT_EQ(RunMainMenu(run_), MenuExit::kEscape);

  EXPECT_EQ(offered, "weiss@example.org");
  EXPECT_EQ(AutoexecEntries(),
            (std::vector<std::string>{"chess1.msd", "chess2.msd"}));
  EXPECT_NE(ReadDriveFile("XP/Autoexec/chess1.msd")
                .find("Betreff: Quorax 1.0 Datfile, Zug 2\r\n"),
            std::string::npos);
  EXPECT_EQ(
      ReadDriveFile("XP/Autoexec/chess2.msd"),
      CrLf({"Empfaenger: weiss@example.org",
            "Betreff: Quorax 1.0 Datfile, Zug 1", "", "", kBegin, " 0 ", "",
            "schwarz@example.org", "1", "#1", "*53", "37", kEnd, ""}));
  // The old pieces were erased from a board-state file of the old position:
  // Black's pawn from d7 (display 53) stood on 37.
  const std::string state = ReadDriveFile("QUORAX.tmp");
  ASSERT_EQ(state.size(), 128u * 5);
  EXPECT_EQ(state.substr((2 * 37 - 2) * 5, 5), " 1 \r\n");
  EXPECT_EQ(state.substr((2 * 53 - 2) * 5, 5), " 0 \r\n");
  const std::vector<std::string> commands = Commands();
  ASSERT_GE(commands.size(), 5u);
  EXPECT_EQ(commands[3], "Qxboard.exe /TEMPCLEAR");
  EXPECT_EQ(commands[4], "QXBOARD.EXE /KOMPLETT");
}

TEST_F(MenuActionsTest, NewGameTakesTheAddressFromTheSenderLine) {
  struct Case {
    const char* name;
    std::string mail;
    std::string known;
    Keys keys;
    std::string address;
  };
  const std::vector<Case> cases = {
      {"address and name",
       "Absender: hans@example.de (Hans Meier)",
       "",
       {kEnter},
       "hans@example.de"},
      {"any case, comma in the name",
       "ABSENDER:  a@b.de  (Meier, Hans)",
       "",
       {kEnter},
       "a@b.de"},
      {"a known opponent is offered instead",
       "Absender: hans@example.de (Hans)",
       "alt@example.org",
       {kEnter},
       "alt@example.org"},
      {"only Enter leaves the field",
       "Betreff: nichts",
       "",
       {"x", kTab, kEsc, "y", kEnter},
       "xy"},
      {"the offered address can be changed",
       "Absender: a@b.de (A)",
       "",
       {"\b", "\b", "\b", "\b", "c.de", kEnter},
       "a@c.de"},
      {"no address: no opponent", "Betreff: nichts", "", {kEnter}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetVideoMode(VideoMode::kEga640x350, Picture::kClear);
    run_.game = GameState{};
    run_.game.OpponentAddress = c.known;
    companions_.commands.clear();
    WriteDriveFile("mail.txt", CrLf({c.mail, "", "Text"}));
    std::string question;
    ThenDo([&] {
      question = CellText(24, 15, 50);
      PushKeys(c.keys);
    });
    StartNewGame(run_);
    const GameState& game = run_.game;
    EXPECT_EQ(question, "Wie lautet die E-Mail Adresse Ihres Schachgegners?");
    EXPECT_EQ(game.OpponentAddress, c.address);
    EXPECT_EQ(game.OpponentKnown, c.address.empty() ? 0 : 1);
    EXPECT_EQ(AnyPixel(35, 38, 300, 46, 9), !c.address.empty());
    EXPECT_EQ(game.SendMode, SendMode::kOpening);
    EXPECT_EQ(game.GameSerial, 1);
    EXPECT_EQ(game.MenuSelection, 2);
    EXPECT_EQ(game.OwnPieces[61], kKing);
    EXPECT_EQ(Commands(), Keys{"QXBOARD.EXE /KOMPLETT"});
  }
}

// After a game as Black with a long address: the state of a new game, and
// nothing of the old shortened label stays on the screen.
TEST_F(MenuActionsTest, NewGameAfterAGameStartsClean) {
  const std::string long_address = "sehr.lange.adresse.zum.testen@example.org";
  GameState& game = run_.game;
  game.PlayerSide = 2;
  SetUpStartPosition(game);
  game.GameSerial = 1;
  game.SendMode = SendMode::kContinuing;
  game.OpponentKnown = 1;
  game.OpponentAddress = long_address;
  game.MoveLines = {"#1", "*53", "37"};
  ApplyRecord(game.OwnPieces, 53, 37);
  game.TurnMove = {53, 37};
  game.TurnCapture = {37, 0};
  game.MoveMade = MoveMade::kMade;
  ShowOpponentLine(game, OpponentLabel(long_address));
  Then(Join({Keys(long_address.size(), "\b"), {"neu@x.de", kEnter}}));
  StartNewGame(run_);

  EXPECT_EQ(game.OpponentAddress, "neu@x.de");
  EXPECT_EQ(game.GameSerial, 2);
  EXPECT_EQ(game.PlayerSide, 1);
  EXPECT_EQ(game.MoveMade, MoveMade::kNotYet);
  EXPECT_EQ(game.SendMode, SendMode::kOpening);
  EXPECT_TRUE(game.MoveLines.empty());
  EXPECT_EQ(game.TurnMove, (Record{}));
  EXPECT_EQ(game.TurnCapture, (Record{}));
  EXPECT_EQ(game.OwnPieces[60], kQueen);
  EXPECT_EQ(Commands(),
            (Keys{"Qxboard.exe /TEMPCLEAR", "QXBOARD.EXE /KOMPLETT"}));
  // "Schachgegner: neu@x.de" ends at x = 35 + 22 * 8; beyond it nothing.
  EXPECT_TRUE(AnyPixel(35, 38, 35 + 22 * 8, 46, 9));
  EXPECT_FALSE(AnyPixel(35 + 22 * 8 + 1, 38, 639, 46, 9));
  EXPECT_EQ(ReadDriveFile("QUORAX.tmp").substr((2 * 37 - 2) * 5, 5), " 1 \r\n");
}

// A long address reaches into the logo box (x 391 on) only where it was drawn
// whole, as after an invitation; the shortened label of a loaded game ends
// before it, and erasing that label leaves the box alone.
TEST_F(MenuActionsTest, NewGameErasesOnlyTheOpponentLineThatIsShown) {
  const std::string long_address =
      "karin.schwarz.fernschach@schachclub.example.org";
  const struct {
    const char* what;
    std::string shown;
    bool box_untouched;  // the yellow stand-in for the logo box's band
  } cases[] = {
      {"loaded game", OpponentLabel(long_address), true},
      {"invitation", long_address, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetVideoMode(VideoMode::kEga640x350, Picture::kClear);
    GameState& game = run_.game;
    game = GameState{};
    game.GameSerial = 1;
    game.OpponentKnown = 1;
    game.OpponentAddress = long_address;
    FillRect(391, 38, 635, 46, 14);
    ShowOpponentLine(game, c.shown);
    Then(Join({Keys(long_address.size(), "\b"), {"neu@x.de", kEnter}}));
    StartNewGame(run_);
    int yellow = 0;
    for (int y = 38; y <= 46; ++y) {
      for (int x = 391; x <= 635; ++x) yellow += GetPixel(x, y) == 14;
    }
    EXPECT_EQ(yellow == 245 * 9, c.box_untouched);
    // Nothing of the old line stays, in either form.
    EXPECT_FALSE(AnyPixel(35 + 22 * 8 + 1, 38, 639, 46, 9));
    EXPECT_EQ(game.OpponentLine, "Schachgegner: neu@x.de");
  }
}

TEST_F(MenuActionsTest, ReplayAndServiceComeBackToTheirEntries) {
  SetUpStartPosition(run_.game);
  run_.game.OpponentKnown = 1;
  run_.game.SendMode = SendMode::kContinuing;
  run_.game.GameSerial = 1;
  run_.game.MoveLines = {"#1", "*53", "37"};
  ApplyRecord(run_.game.OwnPieces, 53, 37);
  const GameState before = run_.game;
  std::vector<int> selections;
  Then({kEnter});  // "Alle Züge"
  Then({kEsc});    // leaves the replay bar
  ThenDo([&] {
    selections.push_back(run_.game.MenuSelection);
    PushKeys({kLeft, kLeft, kEnter});  // "Service"
  });
  Then({kEsc});  // leaves the search bar
  ThenDo([&] {
    selections.push_back(run_.game.MenuSelection);
    PushKeys({kEsc});
  });
  EXPECT_EQ(Menu(run_, 3), MenuExit::kEscape);
  EXPECT_EQ(selections, (std::vector<int>{1, 5}));
  EXPECT_EQ(run_.game.OwnPieces, before.OwnPieces);
  EXPECT_EQ(run_.game.OpponentPieces, before.OpponentPieces);
  const Keys commands = Commands();
  ASSERT_GE(commands.size(), 2u);
  EXPECT_EQ(commands[commands.size() - 2], "QXBOARD.EXE /TEMPCLEAR");
  EXPECT_EQ(commands.back(), "QXBOARD.EXE /TEMP");
}

// A reply that cannot be created gives "Pfad nicht gefunden" and fixes no
// number; a reply still waiting from an earlier run is left alone.
TEST_F(MenuActionsTest, ReplyThatCannotBeWrittenGivesItsError) {
  run_.config.crosspoint_dir = "C:\\FEHLT\\";
  run_.game.SendMode = SendMode::kOpening;
  run_.game.OpponentKnown = 1;
  run_.game.MoveMade = MoveMade::kMade;
  run_.game.GameSerial = 1;
  run_.game.TurnMove = {53, 37};
  try {
    WriteReplyMail(run_);
    FAIL() << "no error";
  } catch (const RunError& error) {
    EXPECT_EQ(error.code(), 76);
  }
  EXPECT_EQ(run_.game.ReplyNumber, 0);

  // The unsent reply of another game keeps its file; this game takes the
  // next free number and keeps it for every further Send, even once the
  // number of its game would be free again.
  run_.config.crosspoint_dir = "C:\\XP\\";
  WriteDriveFile("XP/Autoexec/chess1.msd", "alt\r\n");
  WriteDriveFile("XP/Autoexec/chess2.msd", "alt\r\n");
  WriteReplyMail(run_);
  const std::string reply = ReadDriveFile("XP/Autoexec/chess3.msd");
  EXPECT_EQ(reply.substr(0, 12), "Empfaenger: ");
  DeleteDosFile("C:\\XP\\Autoexec\\chess1.msd");
  run_.game.ShortMessage = "anders";
  WriteReplyMail(run_);
  EXPECT_EQ(ReadDriveFile("XP/Autoexec/chess2.msd"), "alt\r\n");
  EXPECT_NE(ReadDriveFile("XP/Autoexec/chess3.msd").find("\r\nanders\r\n"),
            std::string::npos);
  EXPECT_EQ(AutoexecEntries(),
            (std::vector<std::string>{"chess2.msd", "chess3.msd"}));
}

}  // namespace
}  // namespace qx::testing
