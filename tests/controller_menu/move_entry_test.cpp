// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/move_entry.h"

#include <string>
#include <vector>

#include "controller/board_model.h"
#include "platform/input.h"
#include "platform/video.h"
#include "tests/controller_menu/menu_fixture.h"

namespace qx::testing {
namespace {

using Keys = std::vector<std::string>;

// Takes the first list by value, so the appended copy is returned and neither argument changes.
// Calls can be nested to build a whole walk with its Enter keys as a single step.
Keys Join(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class MoveEntryTest : public MenuTest {
 protected:
  void StartPosition() {
    SetUpStartPosition(run_.game);
    run_.game.OpponentKnown = 1;
  }
};

// Squares are 60 pixels wide and 32 high, numbered by rows from the corner at 70, 60. Square 28 is
// in column 3 and row 3 counted from 0, so its corner is 70 + 3 * 60 = 250 and 60 + 3 * 32 = 156.
TEST_F(MoveEntryTest, FramesLieOnTheBoardGrid) {
  struct Case {
    int square;
    int left, top;
  };
  for (const Case c : {Case{1, 70, 60}, Case{8, 490, 60}, Case{57, 70, 284},
                       Case{64, 490, 284}, Case{28, 250, 156}}) {
    SCOPED_TRACE(c.square);
    SetVideoMode(VideoMode::kEga640x350, Picture::kClear);
    MarkSquare(c.square, 14);
    // Both ends are included, so the outline covers 61 by 33 pixels and its right edge lies on the
    // left edge of the next square.
    for (int x = c.left; x <= c.left + 60; ++x) {
      EXPECT_EQ(GetPixel(x, c.top), 14);
      EXPECT_EQ(GetPixel(x, c.top + 32), 14);
    }
    for (int y = c.top; y <= c.top + 32; ++y) {
      EXPECT_EQ(GetPixel(c.left, y), 14);
      EXPECT_EQ(GetPixel(c.left + 60, y), 14);
    }
    // Inside and outside the outline nothing is touched.
    EXPECT_EQ(GetPixel(c.left + 1, c.top + 1), 0);
    EXPECT_EQ(GetPixel(c.left + 30, c.top + 16), 0);
    EXPECT_EQ(GetPixel(c.left - 1, c.top + 16), 0);
    // The bottom edge is at top + 32, so this is the first row below it.
    EXPECT_EQ(GetPixel(c.left + 30, c.top + 33), 0);
  }
}

TEST_F(MoveEntryTest, CursorMovesInSquareOrderAndBeepsAtTheEdges) {
  struct Case {
    const char* name;
    Keys keys;
    int square;
    unsigned beeps;
  };
  // Each walk starts at 57. In the last case the final Down gives the one beep, which shows that
  // x, Tab and blank were silent and that the entry was still running.
  const std::vector<Case> cases = {
      {"right from 8 goes on to 9", Join(CursorTo(8), {kRight}), 9, 0},
      {"left from 9 goes back to 8", Join(CursorTo(9), {kLeft}), 8, 0},
      {"right from 64", Join(CursorTo(64), {kRight}), 64, 1},
      {"left from 1", Join(CursorTo(1), {kLeft}), 1, 1},
      {"up from 5", Join(CursorTo(5), {kUp}), 5, 1},
      {"down from 60", Join(CursorTo(60), {kDown}), 60, 1},
      {"other keys do nothing", {"x", "\t", " ", kDown}, 57, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartPosition();
    const GameState before = run_.game;
    const unsigned beeps = BeepCount();
    // No square is numbered -1, so a step that never ran can't pass for "no frame", which is 0.
    int framed = -1;
    // Steps are queued before EnterMove because that call doesn't return until the entry is left;
    // they run inside it, whenever it waits for input.
    Then(c.keys);
    // The frame has to be read in a step before Esc, since leaving the entry removes it.
    ThenDo([&] { framed = FramedSquare(kCursorFrame); });
    Then({kEsc});
    EnterMove(run_);
    EXPECT_EQ(framed, c.square);
    // The beep counter runs on across the cases, so only the difference counts.
    EXPECT_EQ(BeepCount(), beeps + c.beeps);
    // Esc restores the frame and leaves the model as it was.
    EXPECT_EQ(FramedSquare(kCursorFrame), 0);
    EXPECT_EQ(run_.game.OwnPieces, before.OwnPieces);
    EXPECT_EQ(run_.game.MoveMade, MoveMade::kNotYet);
    EXPECT_EQ(CellText(24, 3, 11), "Neues Spiel");
  }
  // The recorded commands are not cleared between cases, so this one check covers all of them.
  EXPECT_TRUE(Commands().empty());
}

TEST_F(MoveEntryTest, PointerMovesTheCursorAndRightButtonLeaves) {
  StartPosition();
  int after_up = 0, after_right = 0;
  ThenDo([] { SetMousePosition(100, 60); });  // up by 40: one key
  ThenDo([&] {
    after_up = FramedSquare(kCursorFrame);
    // After the movement became a key the pointer is back at its rest height of 100, so the next
    // offset is measured from there.
    EXPECT_EQ(MouseY(), 100);
    SetMousePosition(125, 110);  // right; 110 is within the rest band
  });
  ThenDo([&] {
    after_right = FramedSquare(kCursorFrame);
    SetMouseButtons(false, true);
  });
  EnterMove(run_);
  // The button state set in the last step outlasts EnterMove and has to be released by hand.
  SetMouseButtons(false, false);
  // One key up from 57 is 49, then one key right is 50; the 10 pixels downwards gave no key.
  EXPECT_EQ(after_up, 49);
  EXPECT_EQ(after_right, 50);
  EXPECT_EQ(run_.game.MoveMade, MoveMade::kNotYet);
}

TEST_F(MoveEntryTest, OnlyOwnPiecesCanBeChosen) {
  StartPosition();
  const unsigned beeps = BeepCount();
  int chosen_frame = -1;
  Then(Join(CursorTo(41), {kEnter}));       // empty square
  // A refused Enter leaves the cursor where it is, so this walk goes on from 41.
  Then(Join(CursorPath(41, 9), {kEnter}));  // opponent's pawn
  ThenDo([&] {
    chosen_frame = FramedSquare(kChosenFrame);
    PushKeys({kEsc});
  });
  EnterMove(run_);
  EXPECT_EQ(chosen_frame, 0);
  EXPECT_EQ(BeepCount(), beeps + 2);
  EXPECT_EQ(run_.game.MoveMade, MoveMade::kNotYet);
  EXPECT_TRUE(Commands().empty());
}

// The chosen piece keeps its frame and stays chosen through a refusal.
TEST_F(MoveEntryTest, RefusedDestinationKeepsThePieceChosen) {
  StartPosition();
  // The bar drawn after the move highlights this entry, which the last check of the test reads.
  run_.game.MenuSelection = 2;
  const unsigned beeps = BeepCount();
  int chosen = 0;
  std::string refusal;
  Then(Join(CursorTo(52), {kEnter}));
  ThenDo([&] {
    chosen = FramedSquare(kChosenFrame);
    PushKeys({kEnter});  // the same square as destination
  });
  ThenDo([&] {
    refusal = CellText(24, 28, 23);
    PushKeys({"x"});  // acknowledges
  });
  // The piece on 52 is still chosen and the cursor still on it, so two rows up and one Enter
  // complete the move to 36 without choosing again.
  Then({kUp, kUp, kEnter});
  Then({kEnter});           // "Keine Ansage"
  Then({"Hallo", kEnter});  // the short message
  EnterMove(run_);

  EXPECT_EQ(chosen, 52);
  // Byte 0x81 is the u umlaut in the DOS code page 437.
  EXPECT_EQ(refusal, "Ung\x81ltige Endposition !");
  EXPECT_EQ(BeepCount(), beeps + 1);
  // The order is the old square, the captured piece's square, then the destination. A move without
  // a capture still runs the middle command, with 0, 0.
  EXPECT_EQ(Commands(), (Keys{"QXBOARD.EXE  1, 52,3", "QXBOARD.EXE  0, 0,3",
                              "QXBOARD.EXE  1, 36,2"}));
  const GameState& game = run_.game;
  EXPECT_EQ(game.TurnMove, (Record{52, 36}));
  EXPECT_EQ(game.TurnCapture, (Record{}));
  EXPECT_EQ(game.TurnExtraMove, (Record{}));
  EXPECT_EQ(game.MoveMade, MoveMade::kMade);
  EXPECT_EQ(game.Announcement, Announcement::kNone);
  EXPECT_EQ(game.ShortMessage, "Hallo");
  EXPECT_EQ(game.OwnPieces[36], kPawn);
  EXPECT_EQ(game.OwnPieces[52], kEmpty);
  EXPECT_EQ(FramedSquare(kCursorFrame), 0);
  EXPECT_EQ(CellText(24, 16, 10), "\x10Spielzug\x11");
}

TEST_F(MoveEntryTest, CarriedOutMovesRunTheirCommandsInOrder) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> own, opponent;
    std::vector<Keys> steps;  // to the destination, Enter included
    Keys commands;
    // A capture holds the square of the taken piece and 0. The extra move is the rook's way in
    // castling, such as 64 to 62, or 65 and the promotion square, where 65 lies outside the
    // board's 1 to 64.
    Record capture, extra;
    std::vector<std::pair<int, int>> own_after, opponent_after;
  };
  // In the en passant case the pawn goes from 28 to 19 but the piece taken stands on 27, so the
  // second command and the capture record name 27 and not the destination.
  const std::vector<Case> cases = {
      {"capture",
       {{37, kPawn}},
       {{28, kPawn}},
       {Join(CursorTo(37), Join({kEnter}, Join(CursorPath(37, 28), {kEnter})))},
       {"QXBOARD.EXE  1, 37,3", "QXBOARD.EXE  1, 28,3", "QXBOARD.EXE  1, 28,2"},
       {28, 0},
       {},
       {{37, kEmpty}, {28, kPawn}},
       {{28, kEmpty}}},
      {"en passant",
       {{28, kPawn}},
       {{27, kPawn}},
       {Join(CursorTo(28), Join({kEnter}, Join(CursorPath(28, 19), {kEnter})))},
       {"QXBOARD.EXE  1, 28,3", "QXBOARD.EXE  1, 27,3", "QXBOARD.EXE  1, 19,2"},
       {27, 0},
       {},
       {{19, kPawn}},
       {{27, kEmpty}}},
      {"castling: the rook first",
       {{61, kKing}, {64, kRook}},
       {},
       {Join(CursorTo(61), Join({kEnter}, CursorPath(61, 63))), {kEnter}},
       {"QXBOARD.EXE 2, 64, 3", "QXBOARD.EXE 2, 62, 2", "QXBOARD.EXE  6, 61,3",
        "QXBOARD.EXE  0, 0,3", "QXBOARD.EXE  6, 63,2"},
       {},
       {64, 62},
       {{63, kKing}, {62, kRook}, {64, kEmpty}, {61, kEmpty}},
       {}},
      {"promotion",
       {{12, kPawn}},
       {},
       {Join(CursorTo(12), Join({kEnter}, Join(CursorPath(12, 4), {kEnter})))},
       {"QXBOARD.EXE  1, 12,3", "QXBOARD.EXE  0, 0,3", "QXBOARD.EXE  1, 4,2",
        "QXBOARD.EXE 1, 4,3", "QXBOARD.EXE  5, 4,2"},
       {},
       {65, 4},
       {{4, kQueen}, {12, kEmpty}},
       {}},
      {"promotion with capture",
       {{12, kPawn}},
       {{3, kKnight}},
       {Join(CursorTo(12), Join({kEnter}, Join(CursorPath(12, 3), {kEnter})))},
       {"QXBOARD.EXE  1, 12,3", "QXBOARD.EXE  3, 3,3", "QXBOARD.EXE  1, 3,2",
        "QXBOARD.EXE 1, 3,3", "QXBOARD.EXE  5, 3,2"},
       {3, 0},
       {65, 3},
       {{3, kQueen}},
       {{3, kEmpty}}},
      // A blocked capture records nothing, so the move made after it
      // erases nothing but its own old square.
      {"refused capture, then a quiet move",
       {{57, kRook}, {33, kPawn}},
       {{1, kKnight}},
       {Join(CursorTo(57), Join({kEnter}, Join(CursorPath(57, 1), {kEnter}))),
        {"x"},
        Join(CursorPath(1, 49), {kEnter})},
       {"QXBOARD.EXE  2, 57,3", "QXBOARD.EXE  0, 0,3", "QXBOARD.EXE  2, 49,2"},
       {},
       {},
       {{49, kRook}, {57, kEmpty}},
       {{1, kKnight}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh state keeps the capture, extra move and MoveMade of the previous case from
    // satisfying the checks of this one.
    run_.game = GameState{};
    companions_.commands.clear();
    SetVideoMode(VideoMode::kEga640x350, Picture::kClear);
    // Position takes initializer lists, which can't be made from the vectors of a case, so it only
    // empties the board and the loops below place the pieces.
    Position({}, {});
    for (auto [square, code] : c.own) run_.game.OwnPieces[square] = code;
    for (auto [square, code] : c.opponent) {
      run_.game.OpponentPieces[square] = code;
    }
    for (const Keys& step : c.steps) Then(step);
    // The two Enters accept the preselected "Keine Ansage" and then leave the short message as it
    // stands.
    Then({kEnter});
    Then({kEnter});
    EnterMove(run_);
    EXPECT_EQ(Commands(), c.commands);
    EXPECT_EQ(run_.game.TurnCapture, c.capture);
    EXPECT_EQ(run_.game.TurnExtraMove, c.extra);
    EXPECT_EQ(run_.game.MoveMade, MoveMade::kMade);
    for (auto [square, code] : c.own_after) {
      EXPECT_EQ(run_.game.OwnPieces[square], code) << "own " << square;
    }
    for (auto [square, code] : c.opponent_after) {
      EXPECT_EQ(run_.game.OpponentPieces[square], code)
          << "opponent " << square;
    }
  }
}

TEST_F(MoveEntryTest, AnnouncementChoiceWrapsAndIgnoresEscape) {
  struct Case {
    Keys keys;
    int choice;
  };
  // The choices 0 to 2 form a ring entered at 0: two Lefts go 0, 2, 1 and three Rights go 0, 1, 2,
  // 0. Esc, Up and x change nothing and don't end the choice.
  for (const Case& c : {Case{{kEnter}, 0}, Case{{kLeft, kLeft, kEnter}, 1},
                        Case{{kRight, kRight, kRight, kEnter}, 0},
                        Case{{kEsc, kLeft, kEsc, kEnter}, 2},
                        Case{{kUp, "x", kRight, kEnter}, 1}}) {
    SCOPED_TRACE(c.choice);
    // These keys need no steps, as nothing is inspected between them; they wait in the buffer
    // before the call.
    PushKeys(c.keys);
    EXPECT_EQ(ChooseAnnouncement(), c.choice);
  }
}

TEST_F(MoveEntryTest, AnnouncementLineHighlightsTheChoice) {
  std::string label, highlight;
  Then({kLeft, kLeft});
  ThenDo([&] {
    label = CellText(24, 18, 44);
    // The label starts in column 18 and 23 characters precede the highlighted word, hence column
    // 41.
    highlight = CellText(24, 41, 8);
    // A height of 140 is 40 off the rest position, as far as the movement that gives a key in the
    // move entry. Here it must leave the choice at 1, so that the step to the right ends at 2.
    SetMousePosition(100, 140);  // vertical movement is not used here
  });
  ThenDo([] { SetMousePosition(130, 140); });  // right: "Schach Matt"
  // The left button takes the place of Enter and ends the choice.
  ThenDo([] { SetMouseButtons(true, false); });
  const int choice = ChooseAnnouncement();
  SetMouseButtons(false, false);
  EXPECT_EQ(label, "Ansage:  Keine Ansage  \x10Schach\x11  Schach Matt");
  EXPECT_EQ(highlight, "\x10Schach\x11");
  EXPECT_EQ(choice, 2);
}

TEST_F(MoveEntryTest, ShortMessageIsLeftOnlyWithEnter) {
  std::string shown;
  // The existing text is kept and typed characters are appended to it in place. Esc and Tab
  // neither end the input nor enter the text.
  std::string message = "Alt";
  Then({"!", kEsc, kTab, "?"});
  ThenDo([&] {
    // Read before Enter while the input line is still open: ten characters of prompt, five of text
    // and the cursor block 0xFE make 16.
    shown = CellText(24, 10, 16);
    PushKeys({kEnter});
  });
  EnterShortMessage(message);
  EXPECT_EQ(message, "Alt!?");
  EXPECT_EQ(shown, "Kurz-PM:  Alt!?\xFE");
}

}  // namespace
}  // namespace qx::testing
