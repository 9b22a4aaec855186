// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>
#include <vector>

#include "controller/companions.h"
#include "controller/main_menu.h"
#include "platform/input.h"
#include "platform/text_screen.h"
#include "platform/video.h"
#include "tests/controller_screen/screen_fixture.h"

namespace qx::testing {
namespace {

// Drives the main menu through simulated keyboard, mouse and screen. Keys are queued first, then
// RunMainMenu works through them until something leaves the menu, and the tests look at the exit
// value, the selection, the bell count and the screen cells. Each script therefore has to end with
// an input that leaves. The controller lives for a whole test, so looped cases set again whatever
// an earlier case may have changed.
class MainMenuTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    run_.companions = &companions_;
    run_.config.install_dir = "C:\\QUORAX\\";
  }
  // The selection is set before the bar is drawn, since DrawMenuBar paints and normalises it, and
  // the keys are queued before the menu starts reading them.
  MenuExit Run(int selection, const std::vector<std::string>& keys) {
    run_.game.MenuSelection = selection;
    DrawMenuBar(run_.game);
    PushKeys(keys);
    return RunMainMenu(run_);
  }
  // Declared before run_, which holds its address: members are destroyed in reverse order, so the
  // pointer stays valid as long as the controller.
  RecordingCompanions companions_;
  Controller run_;
};

// Extended keys are two characters, a NUL and the scan code as a character: "K" is 75, "M" 77, "H"
// 72 and "P" 80. The NUL needs the counted constructor, because a literal would end at it.
const std::string kLeft = std::string(1, '\0') + "K";
const std::string kRight = std::string(1, '\0') + "M";
const std::string kUp = std::string(1, '\0') + "H";
const std::string kDown = std::string(1, '\0') + "P";

TEST_F(MainMenuTest, BarHighlightsTheSelectionWithTriangles) {
  const std::string bar =
      " Neues Spiel   Spielzug   Alle Z\x81ge   Spiel-Msg abschicken   Service"
      "   Setup ";
  ASSERT_EQ(bar.size(), 77u);
  struct Case {
    int selection;
    int shown;  // after normalising
    int column;
    int length;
  };
  for (const Case c : {Case{1, 1, 2, 11}, Case{2, 2, 16, 8}, Case{3, 3, 27, 9},
                       Case{4, 4, 39, 20}, Case{5, 5, 62, 7}, Case{6, 6, 72, 5},
                       Case{7, 1, 2, 11}, Case{0, 6, 72, 5}}) {
    SCOPED_TRACE(c.selection);
    GameState game;
    game.MenuSelection = c.selection;
    DrawMenuBar(game);
    EXPECT_EQ(game.MenuSelection, c.shown);
    std::string expected = bar;
    // The column is that of the left triangle, and the bar starts in screen column 2. For column
    // 16 and length 8 the triangles replace the blanks at 14 and 23, around "Spielzug" at 15 to
    // 22, so the bar keeps its length.
    expected[c.column - 2] = '\x10';
    expected[c.column - 2 + c.length + 1] = '\x11';
    EXPECT_EQ(CellText(24, 2, 77), expected);
    EXPECT_TRUE(CellHasColour(24, c.column, 4));
    EXPECT_TRUE(CellHasColour(24, c.column + 1, 4));
    // For entries 1 to 5 this is where the next entry's left triangle would stand, for example 2 +
    // 11 + 3 = 16, so the highlight must not reach the neighbour.
    EXPECT_FALSE(CellHasColour(24, c.column + c.length + 3, 4));
  }
}

TEST_F(MainMenuTest, ArrowsMoveTheHighlightAndWrap) {
  struct Case {
    int start;
    std::vector<std::string> keys;
    int selection;
  };
  // Five steps left from 4 pass 3, 2, 1 and 6 and end on 5. Up, Down and letters leave the
  // selection alone.
  const std::vector<Case> cases = {
      {1, {kLeft}, 6},
      {6, {kRight}, 1},
      {1, {kRight, kRight, kRight}, 4},
      {4, {kLeft, kLeft, kLeft, kLeft, kLeft}, 5},
      {3, {kUp, kDown, "x"}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    std::vector<std::string> keys = c.keys;
    keys.push_back("\x1b");
    // Escape leaves the screen in text mode, so each case needs the graphics mode back before Run
    // draws the bar.
    SetVideoMode(VideoMode::kEga640x350, Picture::kClear);
    EXPECT_EQ(Run(c.start, keys), MenuExit::kEscape);
    EXPECT_EQ(run_.game.MenuSelection, c.selection);
  }
}

TEST_F(MainMenuTest, EscapeOrRightButtonLeavesInTextMode) {
  EXPECT_EQ(Run(1, {"\x1b"}), MenuExit::kEscape);
  EXPECT_EQ(CurrentVideoMode(), VideoMode::kText80x25);

  SetVideoMode(VideoMode::kEga640x350, Picture::kClear);
  SetMouseButtons(false, true);
  EXPECT_EQ(Run(3, {}), MenuExit::kEscape);
  EXPECT_EQ(CurrentVideoMode(), VideoMode::kText80x25);
}

// Refused entries ring the bell, wait for one key (which does nothing else)
// and show the bar again.
TEST_F(MainMenuTest, RefusalsRingAndWaitForAKey) {
  struct Case {
    const char* name;
    int selection;
    int opponent_known;
    int move_made;
    int final_selection;
  };
  for (const Case c : {Case{"move without opponent", 2, 0, 0, 2},
                       Case{"second move", 2, 1, 1, 2},
                       Case{"send without opponent", 4, 0, 1, 4},
                       Case{"send before moving", 4, 1, 0, 4},
                       // no wait here: back to entry 1, and Right moves on
                       Case{"replay without opponent", 3, 0, 0, 2}}) {
    SCOPED_TRACE(c.name);
    SetVideoMode(VideoMode::kEga640x350, Picture::kClear);
    run_.game.OpponentKnown = c.opponent_known;
    run_.game.MoveMade = static_cast<MoveMade>(c.move_made);
    const unsigned beeps = BeepCount();
    // Enter brings the refusal, the wait swallows Right, and Escape leaves. If the wait took no
    // key, Right would move the selection from 2 to 3 or from 4 to 5.
    EXPECT_EQ(Run(c.selection, {"\r", kRight, "\x1b"}), MenuExit::kEscape);
    EXPECT_EQ(BeepCount(), beeps + 1);
    EXPECT_EQ(run_.game.MenuSelection, c.final_selection);
  }
  EXPECT_TRUE(companions_.commands.empty());
}

TEST_F(MainMenuTest, StatusMessageWaitsForAcknowledgementThenRedrawsBar) {
  // The acknowledging key has to be queued beforehand, because StatusMessage returns only after
  // it. That it is gone afterwards shows that the message consumed it.
  PushKeys({"q"});
  const unsigned beeps = BeepCount();
  StatusMessage(run_.game, "QUORAX-DatFile wurde an CrossPoint gesendet.", 17,
                1, Bell::kSilent);
  EXPECT_EQ(BeepCount(), beeps);
  EXPECT_FALSE(KeyWaiting());
  // The bar is back in row 24; the cleared row 25 is solid background.
  EXPECT_EQ(CellText(24, 3, 11), "Neues Spiel");
  EXPECT_FALSE(CellHasColour(25, 40, 1));

  // A button acknowledges as well.
  SetMouseButtons(true, false);
  StatusMessage(run_.game, "Sie haben bereits gesetzt!", 27, 4, Bell::kRing);
  EXPECT_EQ(BeepCount(), beeps + 1);
}

TEST_F(MainMenuTest, SetupNeedsConfirmation) {
  struct Case {
    std::string answer;
    MenuExit exit;
    int selection;
  };
  for (const Case& c :
       {Case{"j", MenuExit::kSetup, 6}, Case{"J", MenuExit::kSetup, 6},
        Case{"n", MenuExit::kEscape, 1}, Case{"\x1b", MenuExit::kEscape, 1},
        Case{"\r", MenuExit::kEscape, 1}}) {
    SCOPED_TRACE(c.answer);
    // After "j" or "J" the menu ends at once and the closing Escape stays in the queue, where it
    // would answer for the next case.
    ClearKeys();
    SetVideoMode(VideoMode::kEga640x350, Picture::kClear);
    const unsigned beeps = BeepCount();
    // Any other answer returns to the menu on entry 1, and the last Escape leaves it. In the
    // Escape case the first one only answers the question.
    EXPECT_EQ(Run(6, {"\r", c.answer, "\x1b"}), c.exit);
    EXPECT_EQ(run_.game.MenuSelection, c.selection);
    EXPECT_EQ(BeepCount(), beeps + 1);
    if (c.exit == MenuExit::kSetup) {
      // The question stays on the graphics screen, centred in row 24.
      EXPECT_EQ(CurrentVideoMode(), VideoMode::kEga640x350);
      EXPECT_EQ(CellText(24, 5, 8), "Achtung:");
    }
  }
}

}  // namespace
}  // namespace qx::testing
