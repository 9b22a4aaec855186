// SPDX-License-Identifier: GPL-3.0-or-later
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/text_reader.h"
#include "controller/board_model.h"
#include "controller/game_record.h"
#include "controller/replay.h"
#include "controller/replay_file.h"
#include "platform/input.h"
#include "tests/controller_replay/run_fixture.h"

namespace qx::testing {
namespace {

std::string CrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

class ReplayTest : public RunTest {
 protected:
  // The game as the mail reader leaves it: the user's side, the starting
  // position and the move list applied.
  void Load(int player_side, const std::vector<std::string>& move_list) {
    GameState& game = run_.game;
    game = GameState{};
    game.PlayerSide = player_side;
    SetUpStartPosition(game);
    TextReader reader = TextReader::FromBytes(CrLf(move_list));
    ReadMoveList(reader, game);
    ASSERT_EQ(game.MoveLines, move_list);
  }
  void Replay(const std::vector<std::string>& keys) {
    PushKeys(keys);
    ReplayGame(run_);
  }
  // The keys, then Esc once the replay has beeped: a key typed ahead would
  // stop ">>" between two turns.
  void ReplayAndLeaveAtTheBeep(const std::vector<std::string>& keys) {
    const unsigned beeps = BeepCount();
    leave_step_ = [this, beeps] {
      if (BeepCount() > beeps) {
        PushKeys({kEsc});
      } else {
        Scripted().Add(leave_step_);
      }
    };
    Scripted().Add(leave_step_);
    Replay(keys);
  }
  // Row 24 from column 2 as the bar shows it, with the highlight of a button.
  static std::string BarWithHighlight(int column, int length) {
    std::string bar =
        "        Anzeigen der Partie:     <<    <   Zur\x81"
        "ck   >    >> ";
    bar[column - 2] = '\x10';
    bar[column - 1 + length] = '\x11';
    return bar;
  }

 private:
  std::function<void()> leave_step_;
};

// White opens e4, Black answers d5, White takes exd5; the user plays Black.
const std::vector<std::string> kThreeTurns = {
    "#1", "*53", "37", "#2", "**12", "28", "#3", "**28", "0", "*37", "28"};

TEST_F(ReplayTest, GameWithoutMovesBeepsAtBothEndsAndRedrawsTheStart) {
  Load(1, {});
  const PieceTable start = run_.game.OwnPieces;
  Replay({kRightKey, kEnter,                     // ">": beep, no bar
          kRightKey, kEnter,                     // ">>": beep
          kLeftKey, kLeftKey, kLeftKey, kEnter,  // "<" at 0: beep
          kLeftKey, kEnter,                      // "<<"
          kEsc});
  EXPECT_EQ(BeepCount(), 3u);
  EXPECT_EQ(Commands(), (std::vector<std::string>{"QXBOARD.EXE /TEMPCLEAR",
                                                  "QXBOARD.EXE /TEMP"}));
  EXPECT_EQ(run_.game.OwnPieces, start);
  EXPECT_EQ(CellText(24, 2, 60), BarWithHighlight(34, 2));
  EXPECT_EQ(CellText(24, 65, 8), "Zug:  0 ");
  EXPECT_TRUE(CellHasColour(24, 35, 4));  // the highlight is red
  EXPECT_TRUE(CellHasColour(24, 65, 8));
}

TEST_F(ReplayTest, UsersUnsentMoveIsTheLastTurnOfTheReplayFile) {
  Load(2, kThreeTurns);
  GameState& game = run_.game;
  // Black's Qd8xd5 in display squares: queen 61 to 37, taking on 37.
  game.TurnCapture = {37, 0};
  game.TurnMove = {61, 37};
  game.MoveMade = MoveMade::kMade;
  std::vector<std::string> expected = kThreeTurns;
  expected.insert(expected.end(), {"#4", "*28", "0", "**4", "28"});
  EXPECT_EQ(ReplayFileLines(game), expected);

  // A White user's castling: the rook's record follows the king's.
  Load(1, {"#1", "*53", "37"});
  game.MoveLines.push_back("");  // empty entries end it
  game.MoveLines.push_back("");
  game.MoveMade = MoveMade::kMade;
  game.TurnMove = {61, 63};
  game.TurnExtraMove = {64, 62};
  EXPECT_EQ(ReplayFileLines(game),
            (std::vector<std::string>{"#1", "*53", "37", "#2", "*61", "63",
                                      "*64", "62"}));
  game.MoveMade = MoveMade::kNotYet;
  EXPECT_EQ(ReplayFileLines(game),
            (std::vector<std::string>{"#1", "*53", "37"}));
}

TEST_F(ReplayTest, StepBackRedrawsTheDifferenceAndForwardReplaysTheOwnMove) {
  Load(2, kThreeTurns);
  GameState& game = run_.game;
  ApplyRecord(game.OwnPieces, 61, 37);
  ApplyRecord(game.OpponentPieces, 37, 0);
  game.TurnCapture = {37, 0};
  game.TurnMove = {61, 37};
  game.MoveMade = MoveMade::kMade;
  const PieceTable own_after = game.OwnPieces;
  const PieceTable opponent_after = game.OpponentPieces;

  Replay({kLeftKey, kEnter,              // "<" from turn 4 to 3
          kRightKey, kRightKey, kEnter,  // ">" shows turn 4 again
          kEnter,                        // ">" at the end: only the beep
          kEsc});
  EXPECT_EQ(Commands(), (std::vector<std::string>{
                            // Step back: erase pass, then draw pass.
                            "QXBOARD.EXE 5, 37, 3",
                            "QXBOARD.EXE 0, 37, 3",
                            "QXBOARD.EXE 0, 61, 3",
                            "QXBOARD.EXE 1, 37, 1",
                            "QXBOARD.EXE 5, 61, 2",
                            // Forward: the capture, then the queen's move.
                            "QXBOARD.EXE  1, 37,3",
                            "QXBOARD.EXE  0, 0,1",
                            "QXBOARD.EXE  5, 61,3",
                            "QXBOARD.EXE  5, 37,2",
                        }));
  EXPECT_EQ(BeepCount(), 1u);
  EXPECT_EQ(game.OwnPieces, own_after);
  EXPECT_EQ(game.OpponentPieces, opponent_after);
  EXPECT_EQ(CellText(24, 65, 8), "Zug:  4 ");
}

TEST_F(ReplayTest, BackFromTurnOneReachesTheStartAndTurnOneComesBack) {
  Load(1, {"#1", "*53", "37", "#2", "**12", "28"});
  Replay({kLeftKey, kLeftKey, kEnter,               // "<<"
          kRightKey, kRightKey, kRightKey, kEnter,  // ">" passes over "#1"
          kLeftKey, kLeftKey, kEnter,               // "<" from turn 1
          kEnter,                                   // "<" at turn 0: beep
          kRightKey, kRightKey, kEnter,             // ">" applies turn 1
          kEsc});
  EXPECT_EQ(Commands(), (std::vector<std::string>{
                            "QXBOARD.EXE /TEMPCLEAR",
                            "QXBOARD.EXE /TEMP",
                            "QXBOARD.EXE  1, 53,3",
                            "QXBOARD.EXE  1, 37,2",
                            "QXBOARD.EXE 1, 37, 3",
                            "QXBOARD.EXE 0, 53, 3",
                            "QXBOARD.EXE 1, 53, 2",
                            "QXBOARD.EXE  1, 53,3",
                            "QXBOARD.EXE  1, 37,2",
                        }));
  EXPECT_EQ(BeepCount(), 1u);
  EXPECT_EQ(run_.game.OwnPieces[37], kPawn);
  EXPECT_EQ(run_.game.OpponentPieces[12], kPawn);  // turn 2 not shown
  EXPECT_EQ(run_.game.OpponentPieces[28], kEmpty);
  EXPECT_EQ(CellText(24, 2, 60), BarWithHighlight(53, 1));
  EXPECT_EQ(CellText(24, 65, 8), "Zug:  1 ");
}

TEST_F(ReplayTest, ToTheEndAppliesEveryTurnAndEndsWithOneBeep) {
  Load(2, kThreeTurns);
  const GameState loaded = run_.game;
  ReplayAndLeaveAtTheBeep({kLeftKey, kLeftKey, kEnter,  // "<<"
                           kLeftKey, kEnter});          // ">>"
  EXPECT_EQ(Commands(), (std::vector<std::string>{
                            "QXBOARD.EXE /TEMPCLEAR",
                            "QXBOARD.EXE /TEMP",
                            // White's records are the opponent's, mirrored.
                            "QXBOARD.EXE  1, 12,3",
                            "QXBOARD.EXE  1, 28,1",
                            "QXBOARD.EXE  1, 53,3",
                            "QXBOARD.EXE  1, 37,2",
                            // Turn 3: the capture, then the taking pawn.
                            "QXBOARD.EXE  1, 37,3",
                            "QXBOARD.EXE  0, 0,2",
                            "QXBOARD.EXE  1, 28,3",
                            "QXBOARD.EXE  1, 37,1",
                        }));
  EXPECT_EQ(BeepCount(), 1u);
  EXPECT_EQ(run_.game.OwnPieces, loaded.OwnPieces);
  EXPECT_EQ(run_.game.OpponentPieces, loaded.OpponentPieces);
  EXPECT_EQ(CellText(24, 2, 60), BarWithHighlight(58, 2));
  EXPECT_EQ(CellText(24, 65, 8), "Zug:  3 ");
}

// A hostile list of 60,000 turns: White's knight g1-f3 and back, again and
// again. During ">>" the bar's keys are read between turns.
TEST_F(ReplayTest, KeysBetweenTurnsStopALongForwardRun) {
  std::vector<std::string> list;
  for (int turn = 1; turn <= 60000; ++turn) {
    list.push_back("#" + std::to_string(turn));
    list.push_back(turn % 2 == 1 ? "*63" : "*46");
    list.push_back(turn % 2 == 1 ? "46" : "63");
  }
  Load(1, list);
  struct Case {
    const char* what;
    std::vector<std::string> during;  // keys already waiting when ">>" starts
    int turns;                        // turns applied when it stopped
    int column, length;               // the bar's highlight afterwards, 0: none
    const char* counter;              // and its turn counter
  };
  const Case cases[] = {
      // Esc leaves at once, the message rows cleared by the turn's drawing.
      {"Esc", {kEsc}, 1, 0, 0, "        "},
      {"Left", {kLeftKey, kEsc}, 1, 53, 1, "Zug:  1 "},
      {"Right", {kRightKey, kEsc}, 1, 34, 2, "Zug:  1 "},
      // Enter on ">>" and keys without a meaning pass, one per turn.
      {"Enter and x", {kEnter, "x", kLeftKey, kEsc}, 3, 53, 1, "Zug:  3 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    companions_.commands.clear();
    const unsigned beeps = BeepCount();
    PushKeys({kLeftKey, kLeftKey, kEnter,  // "<<"
              kLeftKey, kEnter});          // ">>"
    Replay(c.during);
    std::vector<std::string> expected = {"QXBOARD.EXE /TEMPCLEAR",
                                         "QXBOARD.EXE /TEMP"};
    for (int turn = 1; turn <= c.turns; ++turn) {
      const bool out = turn % 2 == 1;
      expected.push_back(std::string("QXBOARD.EXE  3, ") + (out ? "63" : "46") +
                         ",3");
      expected.push_back(std::string("QXBOARD.EXE  3, ") + (out ? "46" : "63") +
                         ",2");
    }
    EXPECT_EQ(Commands(), expected);
    EXPECT_EQ(BeepCount(), beeps);  // stopped before the end: no beep
    EXPECT_EQ(CellText(24, 2, 60), c.column == 0
                                       ? std::string(60, ' ')
                                       : BarWithHighlight(c.column, c.length));
    EXPECT_EQ(CellText(24, 65, 8), c.counter);
  }
}

TEST_F(ReplayTest, PromotionErasesThePawnAndDrawsTheQueen) {
  // The replay trusts the list: a pawn from b2 takes the knight on b8.
  Load(1, {"#1", "**2", "0", "*50", "2", "*65", "2"});
  ASSERT_EQ(run_.game.OwnPieces[2], kQueen);
  Replay({kLeftKey, kLeftKey, kEnter,               // "<<"
          kRightKey, kRightKey, kRightKey, kEnter,  // ">"
          kEsc});
  EXPECT_EQ(Commands(), (std::vector<std::string>{
                            "QXBOARD.EXE /TEMPCLEAR",
                            "QXBOARD.EXE /TEMP",
                            "QXBOARD.EXE  3, 2,3",
                            "QXBOARD.EXE  0, 0,1",
                            "QXBOARD.EXE  1, 50,3",
                            "QXBOARD.EXE  1, 2,2",
                            "QXBOARD.EXE  1, 2,3",
                            "QXBOARD.EXE  5, 2,2",
                        }));
  EXPECT_EQ(run_.game.OwnPieces[2], kQueen);
  EXPECT_EQ(run_.game.OwnPieces[50], kEmpty);
  EXPECT_EQ(run_.game.OpponentPieces[2], kEmpty);
}

TEST_F(ReplayTest, DamagedMoveListsNeitherStopTheProgramNorDraw) {
  struct Case {
    const char* what;
    std::vector<std::string> move_list;
    std::vector<std::string> commands_after_start;
    unsigned beeps;
  };
  const Case cases[] = {
      // Turn lines without records at the end: the second ">" passes over
      // "#3" and meets the end of the file.
      {"empty turns at the end",
       {"#1", "*53", "37", "#2", "#3"},
       {"QXBOARD.EXE  1, 53,3", "QXBOARD.EXE  1, 37,2"},
       1},
      // A square beyond the tables changes nothing, as in the mail reader.
      {"square 99",
       {"#1", "*99", "37", "#2", "**12", "28"},
       {"QXBOARD.EXE  1, 12,3", "QXBOARD.EXE  1, 28,1"},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(1, c.move_list);
    companions_.commands.clear();
    const unsigned beeps_before = BeepCount();
    Replay({kLeftKey, kLeftKey, kEnter,               // "<<"
            kRightKey, kRightKey, kRightKey, kEnter,  // ">"
            kEnter,                                   // ">"
            kEsc});
    std::vector<std::string> expected = {"QXBOARD.EXE /TEMPCLEAR",
                                         "QXBOARD.EXE /TEMP"};
    expected.insert(expected.end(), c.commands_after_start.begin(),
                    c.commands_after_start.end());
    EXPECT_EQ(Commands(), expected);
    EXPECT_EQ(BeepCount() - beeps_before, c.beeps);
  }
}

TEST_F(ReplayTest, PointerMovesSelectAndTheLeftButtonActsAsEnter) {
  Load(1, {"#1", "*53", "37"});
  MoveMouse(20, 0);  // seen at the first poll: ">" is selected
  ScriptedInput& input = Scripted();
  input.Add([] {});
  input.Add([] { SetMouseButtons(true, false); });  // Enter on ">": beep
  input.Add([] { SetMouseButtons(false, true); });  // nothing
  input.Add([] { SetMouseButtons(false, false); });
  input.Add([] { PushKeys({kEsc}); });
  ReplayGame(run_);
  EXPECT_EQ(BeepCount(), 1u);
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(CellText(24, 2, 60), BarWithHighlight(53, 1));
}

TEST_F(ReplayTest, LeavingDeletesTheReplayFileAndItsDirectory) {
  for (const std::vector<std::string>& leave :
       {std::vector<std::string>{kEsc}, std::vector<std::string>{kEnter}}) {
    SCOPED_TRACE(leave.front() == kEsc ? "Esc" : "Zurueck");
    Load(1, {"#1", "*53", "37"});
    std::string seen;
    ScriptedInput& input = Scripted();
    input.Add([&] {
      for (const auto& dir : std::filesystem::directory_iterator(TempDir())) {
        for (const auto& file : std::filesystem::directory_iterator(dir)) {
          seen += file.path().filename().string() + ":" +
                  std::to_string(std::filesystem::file_size(file)) + " ";
        }
      }
      PushKeys(leave);
    });
    ReplayGame(run_);
    EXPECT_EQ(seen, "CHESSTMP.$$$:13 ");  // "#1", "*53", "37" with CR LF
    EXPECT_TRUE(std::filesystem::is_empty(TempDir()));
    EXPECT_FALSE(std::filesystem::exists("CHESSTMP.$$$"));
  }
}

// Snapshots the board-state file at every whole-board run.
class BoardStateCompanions : public Companions {
 public:
  explicit BoardStateCompanions(std::function<std::string()> read)
      : read_(std::move(read)) {}
  void Run(const std::string& command_line) override {
    commands.push_back(command_line);
    states.push_back(read_());
  }
  std::vector<std::string> commands;
  std::vector<std::string> states;

 private:
  std::function<std::string()> read_;
};

TEST_F(ReplayTest, ShowAllMovesErasesWhatTheReplayLeftAndRestoresTheGame) {
  Load(1, {"#1", "*53", "37", "#2", "**12", "28"});
  GameState& game = run_.game;
  ApplyRecord(game.OwnPieces, 37, 28);
  ApplyRecord(game.OpponentPieces, 28, 0);
  game.TurnCapture = {28, 0};
  game.TurnMove = {37, 28};
  game.MoveMade = MoveMade::kMade;
  const GameState before = game;
  BoardStateCompanions board([this] { return ReadDriveFile("QUORAX.tmp"); });
  run_.companions = &board;

  PushKeys({kLeftKey, kLeftKey, kEnter, kEsc});  // "<<", then leave
  ShowAllMoves(run_);
  ASSERT_EQ(
      board.commands,
      (std::vector<std::string>{
          "C:\\QX\\QXBOARD.EXE /TEMPCLEAR", "C:\\QX\\QXBOARD.EXE /TEMP",
          "C:\\QX\\QXBOARD.EXE /TEMPCLEAR", "C:\\QX\\QXBOARD.EXE /TEMP"}));
  EXPECT_EQ(board.states[0].size(), 640u);
  EXPECT_EQ(board.states[2], board.states[1]);  // the start is erased
  EXPECT_EQ(board.states[3], board.states[0]);  // the game is drawn again
  EXPECT_NE(board.states[3], board.states[2]);
  EXPECT_EQ(game.OwnPieces, before.OwnPieces);
  EXPECT_EQ(game.OpponentPieces, before.OpponentPieces);
  EXPECT_EQ(game.TurnMove, before.TurnMove);
  EXPECT_EQ(game.TurnCapture, before.TurnCapture);
  EXPECT_EQ(game.MoveLines, before.MoveLines);
}

}  // namespace
}  // namespace qx::testing
