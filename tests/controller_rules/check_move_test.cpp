// SPDX-License-Identifier: GPL-3.0-or-later
// CheckMove case by case: each piece's geometry, blocking, board edges,
// capture recording and the castlings with their rook commands; the same
// cases as verdicts judged from an untouched position.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "controller/move_rules.h"

namespace qx {
namespace {

using Placement = std::vector<std::pair<int, int>>;  // (square, piece code)

// Marks a record that nothing has written. A real capture is {square, 0}, so -1 in both fields
// cannot be mistaken for one.
constexpr Record kUntouched{-1, -1};

// The command lines after InstallDir.
std::vector<std::string> Texts(const std::vector<CompanionCommand>& commands) {
  // Turns commands into plain strings so that they compare directly with CastlingCase::commands,
  // which carry no directory either.
  std::vector<std::string> texts;
  for (const CompanionCommand& command : commands)
    texts.push_back(command.text());
  return texts;
}

// A run holding just the listed pieces. `companions` is declared before `run` because `run` keeps
// a pointer to it and must be destroyed first. A copied fixture would still point at the recorder
// of the original.
struct RulesFixture {
  RecordingCompanions companions;
  Controller run;

  // Both placements use the same numbering, seen from the user's side: 1 is the top left square, 8
  // the top right, 57 the bottom left and 64 the bottom right. Codes 1 to 6 are pawn, rook,
  // knight, bishop, queen and king.
  RulesFixture(const Placement& own, const Placement& opponent) {
    run.config.install_dir = "C:\\QUORAX\\";
    run.companions = &companions;
    // Slot 65 starts empty, as at program start: CheckMove must refill it.
    for (auto [square, code] : own) run.game.OwnPieces[square] = code;
    for (auto [square, code] : opponent) run.game.OpponentPieces[square] = code;
    // Set to the marker so that a test can tell a record left alone from one that was written.
    run.game.TurnCapture = kUntouched;
    run.game.TurnExtraMove = kUntouched;
  }
};

// One move on a small position, shared by the CheckMove and JudgeMove tests. No row here is a
// successful castling; those are in CastlingCases, because they also move a rook and issue
// commands.
struct MoveCase {
  const char* what;
  Placement own;
  Placement opponent;
  int from;
  int to;
  // 1 or 0, as CheckMove returns it.
  int valid;
  // Names the square of the piece taken, which is not always `to`: en passant from 28 to 19 takes
  // the pawn on 27. Rows that take nothing, refused ones included, keep the marker.
  Record capture = kUntouched;  // TurnCapture afterwards
};

// Built on the first call and kept until the program ends, so the reference stays valid. Many rows
// guard against arithmetic that ignores the board edge. One row up is minus 8, so up-right is
// minus 7: 16 to 9 fits that difference, yet it runs from column 8 to column 1 and must be
// refused. Likewise a knight's minus 10 from 57 would land on 47, on the far side of the board.
// When adding a piece rule, add such an edge row for it as well.
const std::vector<MoveCase>& MoveCases() {
  static const std::vector<MoveCase> kCases = {
      // Prelude
      {"from = to", {{52, 1}}, {}, 52, 52, 0},
      {"no own piece on from", {}, {{44, 1}}, 52, 44, 0},
      {"own piece on to", {{57, 2}, {49, 1}}, {}, 57, 49, 0},
      {"from the promotion reserve", {}, {}, 65, 1, 0},
      {"to the promotion reserve", {{64, 5}}, {}, 64, 65, 0},
      {"to the capture bin", {{9, 2}}, {}, 9, 0, 0},
      {"to beyond the tables", {{64, 2}}, {}, 64, 72, 0},

      // Pawn
      {"pawn single step", {{52, 1}}, {}, 52, 44, 1},
      {"pawn single step onto a piece", {{52, 1}}, {{44, 3}}, 52, 44, 0},
      {"pawn double step", {{52, 1}}, {}, 52, 36, 1},
      {"pawn double step over own piece", {{52, 1}, {44, 3}}, {}, 52, 36, 0},
      {"pawn double step over opponent", {{52, 1}}, {{44, 3}}, 52, 36, 0},
      {"pawn double step onto opponent", {{52, 1}}, {{36, 3}}, 52, 36, 0},
      {"pawn double step off its row", {{44, 1}}, {}, 44, 28, 0},
      {"pawn backwards", {{44, 1}}, {}, 44, 52, 0},
      {"pawn sideways", {{44, 1}}, {}, 44, 45, 0},
      {"pawn diagonal to empty square", {{52, 1}}, {}, 52, 43, 0},
      {"pawn takes up-left", {{52, 1}}, {{43, 4}}, 52, 43, 1, {43, 0}},
      {"pawn column 8 takes up-left", {{16, 1}}, {{7, 2}}, 16, 7, 1, {7, 0}},
      {"pawn column 8 cannot wrap", {{16, 1}}, {{9, 2}}, 16, 9, 0},
      {"pawn column 1 cannot wrap", {{49, 1}}, {{40, 2}}, 49, 40, 0},
      {"pawn reaches the top row", {{12, 1}}, {}, 12, 4, 1},
      {"en passant up-left", {{28, 1}}, {{27, 1}}, 28, 19, 1, {27, 0}},
      {"en passant up-right", {{28, 1}}, {{29, 1}}, 28, 21, 1, {29, 0}},
      {"en passant beside a knight", {{28, 1}}, {{27, 3}}, 28, 19, 0},
      {"en passant across the right edge", {{32, 1}}, {{33, 1}}, 32, 25, 0},
      {"en passant across the left edge", {{25, 1}}, {{24, 1}}, 25, 16, 0},
      {"en passant off the fourth row", {{36, 1}}, {{35, 1}}, 36, 27, 0},

      // Rook
      {"rook along the column takes", {{57, 2}}, {{1, 3}}, 57, 1, 1, {1, 0}},
      {"rook blocked in the column", {{57, 2}}, {{33, 1}, {1, 3}}, 57, 1, 0},
      {"rook along the row", {{57, 2}}, {}, 57, 64, 1},
      {"rook blocked by own piece", {{60, 2}, {58, 3}}, {}, 60, 57, 0},
      {"rook into the next row", {{16, 2}}, {}, 16, 17, 0},
      {"rook into the previous row", {{9, 2}}, {}, 9, 8, 0},
      {"rook diagonal", {{36, 2}}, {}, 36, 27, 0},

      // Knight
      {"knight two up one right", {{57, 3}}, {}, 57, 42, 1},
      {"knight two columns left of column 1", {{57, 3}}, {}, 57, 47, 0},
      {"knight from the corner", {{64, 3}}, {}, 64, 47, 1},
      {"knight one up two left", {{64, 3}}, {}, 64, 54, 1},
      {"knight over pieces takes",
       {{42, 3}, {34, 1}, {35, 1}},
       {{27, 5}},
       42,
       27,
       1,
       {27, 0}},
      {"knight across the right edge", {{7, 3}}, {}, 7, 17, 0},
      {"knight wrong shape", {{36, 3}}, {}, 36, 44, 0},
      {"knight three columns", {{36, 3}}, {}, 36, 31, 0},

      // Bishop
      {"bishop down-left", {{36, 4}}, {}, 36, 57, 1},
      {"bishop blocked down-left", {{36, 4}}, {{50, 1}}, 36, 57, 0},
      {"bishop along the row", {{16, 4}}, {}, 16, 9, 0},
      {"bishop across the left edge", {{17, 4}}, {}, 17, 8, 0},
      {"bishop across the right edge", {{24, 4}}, {}, 24, 33, 0},
      {"bishop across the right edge mid-ray", {{31, 4}}, {}, 31, 49, 0},
      {"bishop long diagonal takes", {{64, 4}}, {{1, 6}}, 64, 1, 1, {1, 0}},
      {"bishop blocked behind its target",
       {{64, 4}},
       {{10, 1}, {1, 6}},
       64,
       1,
       0},

      // Queen
      {"queen straight", {{60, 5}}, {}, 60, 4, 1},
      {"queen diagonal takes", {{60, 5}}, {{33, 2}}, 60, 33, 1, {33, 0}},
      {"queen blocked diagonal", {{60, 5}, {51, 1}}, {}, 60, 33, 0},
      {"queen knight shape", {{60, 5}}, {}, 60, 45, 0},

      // King
      {"king one up", {{61, 6}}, {}, 61, 53, 1},
      {"king takes diagonally", {{61, 6}}, {{52, 1}}, 61, 52, 1, {52, 0}},
      {"king right from column 8", {{8, 6}}, {}, 8, 9, 0},
      {"king left from column 1", {{57, 6}}, {}, 57, 56, 0},
      {"king two squares without rook", {{61, 6}}, {}, 61, 63, 0},
      {"castling with a knight in the corner",
       {{61, 6}, {64, 3}},
       {},
       61,
       63,
       0},
      {"castling onto own piece", {{61, 6}, {64, 2}, {63, 3}}, {}, 61, 63, 0},
      {"castling onto opponent piece",
       {{61, 6}, {64, 2}},
       {{63, 3}},
       61,
       63,
       0},
      {"castling over a piece", {{61, 6}, {64, 2}}, {{62, 4}}, 61, 63, 0},
      {"long castling, square by the rook taken",
       {{61, 6}, {57, 2}, {58, 3}},
       {},
       61,
       59,
       0},
      {"long castling from 60, square by the rook taken",
       {{60, 6}, {64, 2}},
       {{63, 3}},
       60,
       62,
       0},
  };
  return kCases;
}

TEST(CheckMoveTest, CasesGiveTheirResultAndCapture) {
  // A fresh fixture for each row keeps a capture recorded by one row out of the next.
  for (const MoveCase& c : MoveCases()) {
    SCOPED_TRACE(c.what);
    RulesFixture fx(c.own, c.opponent);
    // Copies taken before the call serve as the expected tables. Their slot 65 is filled further
    // down, because CheckMove refills the reserve of both sides even when it refuses the move, as
    // in the row "from = to".
    PieceTable own_before = fx.run.game.OwnPieces;
    PieceTable opponent_before = fx.run.game.OpponentPieces;

    EXPECT_EQ(CheckMove(fx.run, c.from, c.to), c.valid);

    const GameState& game = fx.run.game;
    EXPECT_EQ(game.TurnCapture, c.capture);
    // No row castles successfully, so neither a rook record nor a companion command may appear.
    EXPECT_EQ(game.TurnExtraMove, kUntouched);
    EXPECT_TRUE(fx.companions.commands.empty());
    // The piece is never moved here; only the promotion reserve is refilled.
    own_before[kPromotionReserve] = kQueen;
    opponent_before[kPromotionReserve] = kQueen;
    EXPECT_EQ(game.OwnPieces, own_before);
    EXPECT_EQ(game.OpponentPieces, opponent_before);
  }
}

// The rook on 57 has an opponent's pawn on 33 in its way to 1. CheckMove does not move the rook,
// so all three calls start from 57.
TEST(CheckMoveTest, RefusedCaptureKeepsTheEarlierCapture) {
  RulesFixture fx({{57, 2}}, {{33, 1}, {1, 3}});
  // A stand-alone value for an earlier capture; no piece needs to be on 20.
  fx.run.game.TurnCapture = {20, 0};
  EXPECT_EQ(CheckMove(fx.run, 57, 1), 0);
  EXPECT_EQ(fx.run.game.TurnCapture, (Record{20, 0}));
  // An allowed move that takes nothing leaves the old record too: CheckMove overwrites TurnCapture
  // on a capture but does not clear it otherwise.
  EXPECT_EQ(CheckMove(fx.run, 57, 41), 1);  // onto an empty square
  EXPECT_EQ(fx.run.game.TurnCapture, (Record{20, 0}));
  EXPECT_EQ(CheckMove(fx.run, 57, 33), 1);
  EXPECT_EQ(fx.run.game.TurnCapture, (Record{33, 0}));
}

// The king moves two squares and the rook lands on the square the king crossed: king 61 to 63,
// rook 64 to 62.
struct CastlingCase {
  int king_from;
  int king_to;
  int rook_from;
  int rook_to;
  // Two commands in fixed order, each giving piece code, square and mode: mode 3 erases the rook
  // from its old square, then mode 2 draws it on the new one.
  std::vector<std::string> commands;  // after InstallDir
};

// The king starts on 61 when the user plays White and on 60 when the user plays Black, as the
// board is turned round. Each start is paired with both directions, so the rook travels two
// squares in the short castlings and three in the long ones.
const std::vector<CastlingCase>& CastlingCases() {
  static const std::vector<CastlingCase> kCases = {
      {60, 58, 57, 59, {"QXBOARD.EXE 2, 57, 3", "QXBOARD.EXE 2, 59, 2"}},
      {61, 63, 64, 62, {"QXBOARD.EXE 2, 64, 3", "QXBOARD.EXE 2, 62, 2"}},
      {61, 59, 57, 60, {"QXBOARD.EXE 2, 57, 3", "QXBOARD.EXE 2, 60, 2"}},
      {60, 62, 64, 61, {"QXBOARD.EXE 2, 64, 3", "QXBOARD.EXE 2, 61, 2"}},
  };
  return kCases;
}

TEST(CheckMoveTest, CastlingMovesTheRookInModelAndPicture) {
  for (const CastlingCase& c : CastlingCases()) {
    SCOPED_TRACE(testing::Message() << c.king_from << " to " << c.king_to);
    // Both rooks at home, as before any castling; an opponent piece beside.
    RulesFixture fx({{c.king_from, 6}, {57, 2}, {64, 2}}, {{52, 1}});
    // With rooks on both 57 and 64, the direction of the king's move has to pick the right one.
    EXPECT_EQ(CheckMove(fx.run, c.king_from, c.king_to), 1);

    const GameState& game = fx.run.game;
    EXPECT_EQ(game.TurnExtraMove, (Record{c.rook_from, c.rook_to}));
    EXPECT_EQ(game.TurnCapture, kUntouched);
    const std::string dir = fx.run.config.install_dir;
    // The recorder stores whole command lines, so the directory is put in front of the expected
    // texts. Comparing the vectors also checks the order and that nothing else was run.
    EXPECT_EQ(
        fx.companions.commands,
        (std::vector<std::string>{dir + c.commands[0], dir + c.commands[1]}));
    // The rook is moved in the table by CheckMove itself, unlike the king, whose squares are
    // checked below as unchanged.
    EXPECT_EQ(game.OwnPieces[c.rook_from], 0);
    EXPECT_EQ(game.OwnPieces[c.rook_to], 2);
    EXPECT_EQ(game.OwnPieces[c.king_from], 6);  // the king is the entry's
    EXPECT_EQ(game.OwnPieces[c.king_to], 0);
  }
}

// The verdict of every case, judged on a position that is only read: the
// answer and the square taken are those CheckMove records, and nothing of
// the game changes.
TEST(JudgeMoveTest, CasesGiveTheirVerdictWithoutTouchingTheGame) {
  for (const MoveCase& c : MoveCases()) {
    SCOPED_TRACE(c.what);
    // Being const, the fixture makes the compiler reject a JudgeMove that asks for a modifiable
    // game.
    const RulesFixture fx(c.own, c.opponent);
    const GameState before = fx.run.game;

    const MoveVerdict verdict = JudgeMove(fx.run.game, c.from, c.to);

    EXPECT_EQ(verdict.allowed, c.valid == 1);
    // Translates the table's marker into an empty optional. The en passant row with capture {27,
    // 0} expects 27, while a row without a capture expects nullopt.
    const std::optional<int> taken =
        c.capture == kUntouched ? std::nullopt : std::optional(c.capture.from);
    EXPECT_EQ(verdict.taken, taken);
    EXPECT_EQ(verdict.rook, std::nullopt);
    EXPECT_TRUE(VerdictCommands(verdict).empty());
    // Slot 65 is part of this comparison: JudgeMove must leave the reserve empty, where CheckMove
    // would refill it.
    EXPECT_EQ(fx.run.game.OwnPieces, before.OwnPieces);
    EXPECT_EQ(fx.run.game.OpponentPieces, before.OpponentPieces);
    EXPECT_EQ(fx.run.game.TurnCapture, before.TurnCapture);
  }
}

TEST(JudgeMoveTest, CastlingVerdictNamesTheRookAndItsCommands) {
  for (const CastlingCase& c : CastlingCases()) {
    SCOPED_TRACE(testing::Message() << c.king_from << " to " << c.king_to);
    const RulesFixture fx({{c.king_from, 6}, {57, 2}, {64, 2}}, {});
    const MoveVerdict verdict = JudgeMove(fx.run.game, c.king_from, c.king_to);
    // Compares the verdict as a whole, so a castling that also reported a taken piece would fail.
    EXPECT_EQ(verdict, (MoveVerdict{.allowed = true,
                                    .taken = {},
                                    .rook = Record{c.rook_from, c.rook_to}}));
    // These commands are only described by the verdict; nothing is run, and the texts come without
    // the install directory.
    EXPECT_EQ(Texts(VerdictCommands(verdict)), c.commands);
    EXPECT_EQ(fx.run.game.OwnPieces[c.rook_from], 2) << "judging moves nothing";
  }
}

// A move can be looked at and tried on a copy of the game: the verdict
// applied to the copy changes only the copy, so dropping the copy takes the
// move back. A refused verdict applied changes nothing.
TEST(JudgeMoveTest, VerdictTriedOnACopyLeavesTheGameAsItWas) {
  // One position serves three moves: king and rook can castle to the right, the pawn on 52 can
  // take the knight on 43, and the king can step to 62.
  RulesFixture fx({{61, 6}, {64, 2}, {52, 1}}, {{43, 3}});
  const GameState before = fx.run.game;

  GameState castled = fx.run.game;
  // The verdict is judged on the original and applied to the copy, which gets both the rook record
  // and the moved rook.
  ApplyVerdict(castled, JudgeMove(fx.run.game, 61, 63));
  EXPECT_EQ(castled.TurnExtraMove, (Record{64, 62}));
  EXPECT_EQ(castled.OwnPieces[62], 2);
  EXPECT_EQ(castled.OwnPieces[64], 0);

  // A second copy, taken from the untouched game, so the castling tried above has no effect on the
  // capture.
  GameState captured = fx.run.game;
  ApplyVerdict(captured, JudgeMove(fx.run.game, 52, 43));
  EXPECT_EQ(captured.TurnCapture, (Record{43, 0}));

  // This one is applied to the game itself. A single king step onto an empty square has nothing to
  // take and no rook to move, and ApplyVerdict does not move the king, so tables and records must
  // equal the snapshot.
  ApplyVerdict(fx.run.game, JudgeMove(fx.run.game, 61, 62));
  EXPECT_EQ(fx.run.game.OwnPieces, before.OwnPieces);
  EXPECT_EQ(fx.run.game.OpponentPieces, before.OpponentPieces);
  EXPECT_EQ(fx.run.game.TurnCapture, before.TurnCapture);
  EXPECT_EQ(fx.run.game.TurnExtraMove, before.TurnExtraMove);
}

}  // namespace
}  // namespace qx
