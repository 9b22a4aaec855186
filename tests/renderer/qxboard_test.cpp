// SPDX-License-Identifier: GPL-3.0-or-later
// Whole runs of the renderer on a headless machine with a temporary drive C.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/run_error.h"
#include "platform/video.h"
#include "renderer/draw_piece.h"
#include "renderer/qxboard.h"
#include "tests/renderer/renderer_fixture.h"

namespace qx::testing {
namespace {

struct Draw {
  int piece, square, colour_code;
};

class QxboardTest : public RendererTest {
 protected:
  // The board with the given pieces drawn on it, the screen restored after.
  Screen Expected(const std::vector<Draw>& draws) {
    const Screen now = Snapshot();
    for (const Draw& d : draws) {
      DrawPiece(d.piece, d.square, d.colour_code, settings_);
    }
    const Screen expected = Snapshot();
    Restore(now);
    return expected;
  }

  // The error number of a run that must fail.
  int FailingRun(const std::string& tail) {
    try {
      RunQxboard(tail);
    } catch (const RunError& error) {
      return error.code();
    }
    ADD_FAILURE() << "no error for " << tail;
    return 0;
  }
};

// The starting position: the opponent's 16 in colour code 1, then the own 16.
std::vector<Draw> StartDraws(bool own_too = true) {
  std::vector<Draw> draws;
  const std::vector<int> opponent = StartOpponent();
  const std::vector<int> own = StartOwn();
  for (int s = 1; s <= 64; ++s) {
    if (opponent[s] != 0) draws.push_back({opponent[s], s, 1});
  }
  for (int s = 1; own_too && s <= 64; ++s) {
    if (own[s] != 0) draws.push_back({own[s], s, 2});
  }
  return draws;
}

// Each tail run on the board (after `before` was drawn) leaves the same
// picture as the listed DrawPiece calls, in the 640x350 mode, with the picture
// that was there before kept even when the run starts in text mode.
TEST_F(QxboardTest, CommandTailsDrawWhatTheyName) {
  const struct {
    const char* tail;
    std::vector<Draw> before;
    std::vector<Draw> expected;
  } cases[] = {
      {"/KOMPLETT", {}, StartDraws()},
      {"/komplett", {}, StartDraws()},
      {"   /KOMPLETT", {}, StartDraws()},
      {"/TEMP ", {}, {}},  // a single-piece tail without commas
      {"1,37", {}, {}},
      {"1,37,", {}, {{1, 37, 0}}},
      {"1,5,3,2", {}, {{1, 3, 2}}},
      {"2, 59, 2", {}, {{2, 59, 2}}},
      {"2, 57, 3", {{2, 57, 2}}, {{2, 57, 2}, {2, 57, 3}}},
      {"2,57,3", {{2, 57, 2}}, {{2, 57, 2}, {2, 57, 3}}},
      {"1, 37,3", {{1, 37, 1}}, {{1, 37, 1}, {1, 37, 3}}},
  };
  const Screen board = Snapshot();
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << '"' << c.tail << '"');
    Restore(board);
    const Screen expected = Expected(c.expected);
    for (const Draw& d : c.before)
      DrawPiece(d.piece, d.square, d.colour_code, settings_);
    SetVideoMode(VideoMode::kText80x25, Picture::kKeep);
    EXPECT_EQ(RunQxboard(c.tail), 0);
    EXPECT_EQ(CurrentVideoMode(), VideoMode::kEga640x350);
    EXPECT_TRUE(Snapshot() == expected);
  }
  // The erasing cases above end on the plain board.
  EXPECT_TRUE(Snapshot() == board);
}

TEST_F(QxboardTest, EmptyTailOnlyPrintsTheHint) {
  std::filesystem::remove(drive_ / "Quorax.cfg");
  SetVideoMode(VideoMode::kText80x25, Picture::kKeep);
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(RunQxboard("   "), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "\nStarten Sie QUORAX mit der bei der Installation eingestellten\n"
            "Tastenkombination von CrossPoint aus.\n\n");
  EXPECT_EQ(CurrentVideoMode(), VideoMode::kText80x25);
}

// The board-state file read with any separators: drawn, then deleted; more
// than 128 numbers are fine.
TEST_F(QxboardTest, TempDrawsTheBoardStateAndDeletesIt) {
  const std::vector<int> own = StartOwn();
  const std::vector<int> opponent = StartOpponent();
  std::string commas, blanks;
  for (int s = 1; s <= 64; ++s) {
    const std::string o = std::to_string(own[s]);
    const std::string p = std::to_string(opponent[s]);
    commas.append(o).append(",").append(p).append(",");
    blanks.append(" ").append(o).append("  ").append(p);
    if (s % 5 == 0) blanks += "\r\n\r\n";
  }
  const Screen board = Snapshot();
  const Screen expected = Expected(StartDraws());
  const std::vector<std::function<void()>> writers = {
      [&] { WriteBoardState(own, opponent); },
      [&] { WriteBoardStateText(commas); },
      [&] { WriteBoardStateText(blanks + " 5 5 5\r\n"); },
  };
  for (size_t i = 0; i < writers.size(); ++i) {
    SCOPED_TRACE(i);
    Restore(board);
    writers[i]();
    EXPECT_EQ(RunQxboard("/TEMP"), 0);
    EXPECT_TRUE(Snapshot() == expected);
    EXPECT_FALSE(BoardStateExists());
  }
  EXPECT_EQ(FailingRun("/TEMP"), 53);
  EXPECT_TRUE(Snapshot() == expected);
}

// Only the whole codes 1 to 6 draw: 1.4 is no pawn, 5.5 no queen; 2.0 is
// a rook. The same holds for the single-piece form.
TEST_F(QxboardTest, NonWholePieceCodesDrawNothing) {
  std::string text;
  const char* codes[] = {"1.4", "0.6", "5.5", "6.0001", "2.0", "-1.5", "7"};
  for (int s = 1; s <= 64; ++s) {
    text += std::string(s <= 7 ? codes[s - 1] : "0") + "\r\n0\r\n";
  }
  const Screen expected = Expected({{2, 5, 2}});
  WriteBoardStateText(text);
  EXPECT_EQ(RunQxboard("/TEMP"), 0);
  EXPECT_TRUE(Snapshot() == expected);
  EXPECT_EQ(RunQxboard("1.4, 20, 2"), 0);
  EXPECT_TRUE(Snapshot() == expected);
}

TEST_F(QxboardTest, TempClearErasesTheListedPieces) {
  const Screen board = Snapshot();
  EXPECT_EQ(RunQxboard("/KOMPLETT"), 0);
  WriteBoardState(StartOwn(), StartOpponent());
  EXPECT_EQ(RunQxboard("/tempclear"), 0);
  EXPECT_TRUE(Snapshot() == board);
  EXPECT_FALSE(BoardStateExists());

  WriteBoardState(std::vector<int>(65, 0), std::vector<int>(65, 0));
  EXPECT_EQ(RunQxboard("/TEMPCLEAR"), 0);
  EXPECT_TRUE(Snapshot() == board);
  EXPECT_FALSE(BoardStateExists());
}

TEST_F(QxboardTest, ShortBoardStateFailsAndStays) {
  std::string text;
  for (int i = 0; i < 127; ++i) text += " 1 \r\n";
  const Screen board = Snapshot();
  for (const char* tail : {"/TEMP", "/TEMPCLEAR"}) {
    SCOPED_TRACE(tail);
    WriteBoardStateText(text);
    EXPECT_EQ(FailingRun(tail), 62);
    EXPECT_TRUE(BoardStateExists());
    EXPECT_TRUE(Snapshot() == board);
  }
}

TEST_F(QxboardTest, MissingInputFilesFailWithFileNotFound) {
  const Screen board = Snapshot();
  for (const auto* file : {"Quorax.cfg", "QUORAX/QRXSETUP.SET"}) {
    SCOPED_TRACE(file);
    std::filesystem::path path = drive_ / file;
    std::filesystem::path saved = path.string() + ".saved";
    std::filesystem::rename(path, saved);
    EXPECT_EQ(FailingRun("/KOMPLETT"), 53);
    EXPECT_EQ(FailingRun("1,1,1"), 53);
    std::filesystem::rename(saved, path);
  }
  EXPECT_TRUE(Snapshot() == board);
}

// An invalid colour stops the run at the first piece drawn with it; the
// pieces drawn before stay, and the board-state file is already gone.
TEST_F(QxboardTest, InvalidColourStopsAtItsFirstPiece) {
  const Screen board = Snapshot();
  const Screen opponent_only = Expected(StartDraws(/*own_too=*/false));
  settings_.own_piece_colour = 16;
  WriteSettings();
  EXPECT_EQ(FailingRun("/KOMPLETT"), 5);
  EXPECT_TRUE(Snapshot() == opponent_only);

  // The opponent's pass comes first even for a piece on a later square.
  Restore(board);
  const Screen opponent_king = Expected({{6, 64, kOpponentColourCode}});
  std::vector<int> own(65, 0), opponent(65, 0);
  own[1] = 1;
  opponent[64] = 6;
  WriteBoardState(own, opponent);
  EXPECT_EQ(FailingRun("/TEMP"), 5);
  EXPECT_TRUE(Snapshot() == opponent_king);
  EXPECT_FALSE(BoardStateExists());
}

// Erasing is one pass, square by square: with the dark squares' colour
// invalid, the own piece on light square 1 is erased before the opponent's
// piece on dark square 2 fails.
TEST_F(QxboardTest, TempClearHandlesBothListsSquareBySquare) {
  const Screen expected = Expected({{6, 2, kOpponentColourCode}});
  DrawPiece(5, 1, kOwnColourCode, settings_);
  DrawPiece(6, 2, kOpponentColourCode, settings_);
  std::vector<int> own(65, 0), opponent(65, 0);
  own[1] = 5;
  opponent[2] = 6;
  WriteBoardState(own, opponent);
  settings_.dark_square_colour = 16;
  WriteSettings();
  EXPECT_EQ(FailingRun("/TEMPCLEAR"), 5);
  EXPECT_FALSE(BoardStateExists());
  EXPECT_TRUE(Snapshot() == expected);
}

}  // namespace
}  // namespace qx::testing
