// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>
#include <vector>

#include "common/board_state_file.h"
#include "controller/board_display.h"
#include "platform/file_lock.h"
#include "platform/fonts.h"
#include "platform/text_screen.h"
#include "platform/video.h"
#include "tests/controller_screen/screen_fixture.h"

namespace qx::testing {
namespace {

using BoardDisplayTest = ScreenTest;

// Both starting positions, set up square by square as the user sees them:
// the own pieces at the bottom (squares 49..64), the opponent's at the top.
GameState StartingPosition(int player_side) {
  GameState game;
  game.PlayerSide = player_side;
  const bool white = player_side == 1;
  const int own_back[8] = {
      kRook,   kKnight, kBishop, white ? kQueen : kKing, white ? kKing : kQueen,
      kBishop, kKnight, kRook};
  const int opponent_back[8] = {
      kRook,   kKnight, kBishop, white ? kQueen : kKing, white ? kKing : kQueen,
      kBishop, kKnight, kRook};
  for (int k = 0; k < 8; ++k) {
    game.OpponentPieces[1 + k] = opponent_back[k];
    game.OpponentPieces[9 + k] = kPawn;
    game.OwnPieces[49 + k] = kPawn;
    game.OwnPieces[57 + k] = own_back[k];
  }
  game.OwnPieces[kCaptureBin] = kKnight;  // slots 0 and 65 are not written
  game.OwnPieces[kPromotionReserve] = kQueen;
  return game;
}

// The file text for 128 codes given as digits, own then opponent per square.
std::string BoardStateText(const std::string& digits) {
  std::string text;
  for (char d : digits) text += std::string(" ") + d + " \r\n";
  return text;
}

TEST_F(BoardDisplayTest, WritesBothStartingPositionsByteExact) {
  const std::string empty_rows(64, '0');
  const std::string white =
      "0203040506040302"
      "0101010101010101" +
      empty_rows +
      "1010101010101010"
      "2030405060403020";
  const std::string black =
      "0203040605040302"
      "0101010101010101" +
      empty_rows +
      "1010101010101010"
      "2030406050403020";
  (void)WriteBoardState(StartingPosition(1));
  const std::string written_white = ReadDriveFile("QUORAX.tmp");
  EXPECT_EQ(written_white.size(), 640u);
  EXPECT_EQ(written_white.substr(0, 20), " 0 \r\n 2 \r\n 0 \r\n 3 \r\n");
  EXPECT_EQ(written_white, BoardStateText(white));

  // Written again, the file is replaced whole and no temporary is left.
  (void)WriteBoardState(StartingPosition(2));
  EXPECT_EQ(ReadDriveFile("QUORAX.tmp"), BoardStateText(black));
  EXPECT_EQ(DriveEntries(), std::vector<std::string>{"QUORAX.tmp"});
}

TEST_F(BoardDisplayTest, CodesOutsideThePieceCodesAreWrittenAsEmpty) {
  GameState game = StartingPosition(1);
  game.OwnPieces[1] = 9;
  game.OpponentPieces[2] = -1;
  game.OwnPieces[64] = 1000;
  (void)WriteBoardState(game);
  const std::string written = ReadDriveFile("QUORAX.tmp");
  ASSERT_EQ(written.size(), 640u);
  EXPECT_EQ(written.substr(0, 20), " 0 \r\n 2 \r\n 0 \r\n 0 \r\n");
  EXPECT_EQ(written.substr(635), " 0 \r\n");
}

// The board-state lock lasts from the writing of the file until the QXBOARD
// run that reads it has ended: another run on the drive waits meanwhile.
TEST_F(BoardDisplayTest, BoardStateLockLastsUntilTheReadingRunHasEnded) {
  struct ProbingCompanions : Companions {
    void Run(const std::string& command_line) override {
      line = command_line;
      FileLock other;
      locked_during_run = !other.Acquire(kBoardStateLockPath, 0.0);
    }
    std::string line;
    bool locked_during_run = false;
  } companions;
  Controller run;
  run.companions = &companions;
  run.config.install_dir = "C:\\QX\\";

  run.RunCompanion(BoardStateCommand::kDraw,
                   WriteBoardState(StartingPosition(1)));
  EXPECT_EQ(companions.line, "C:\\QX\\QXBOARD.EXE /TEMP");
  EXPECT_TRUE(companions.locked_during_run);
  FileLock after;
  EXPECT_TRUE(after.Acquire(kBoardStateLockPath, 0.0));
}

TEST_F(BoardDisplayTest, ClearMessageLinesFillsRows24And25WithoutScrolling) {
  FillRect(0, 0, 639, 349, 3);
  SetTextColour(15, 1);
  Locate(23, 1);
  Print("keep", LineEnd::kNone);
  Locate(24, 5);
  Print("Sie haben bereits gesetzt!", LineEnd::kNone);
  Locate(25, 70);
  Print("0123456789", LineEnd::kNone);
  ClearMessageLines();
  for (int y = 23 * 14; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) ASSERT_EQ(GetPixel(x, y), 3) << x << "," << y;
  }
  EXPECT_EQ(CellText(23, 1, 4), "keep");
}

// Checks a label drawn at scale 1: every glyph column shifted one pixel
// right, everything else in the background colour.
void ExpectLabel(int x, int y, const std::string& text, int colour,
                 int background) {
  for (size_t n = 0; n < text.size(); ++n) {
    const uint8_t* glyph = kFont8x8[static_cast<unsigned char>(text[n])];
    for (int i = 0; i < 8; ++i) {
      for (int p = 0; p < 8; ++p) {
        const bool set = p > 0 && (glyph[i] & (1 << (8 - p))) != 0;
        const int px = x + 8 * static_cast<int>(n) + p;
        ASSERT_EQ(GetPixel(px, y + i), set ? colour : background)
            << "label '" << text << "' at (" << px << ", " << y + i << ")";
      }
    }
  }
}

void ExpectLabels(const std::string& digits, const std::string& letters,
                  int colour) {
  for (int k = 0; k < 8; ++k) {
    ExpectLabel(50, 75 + 32 * k, std::string(" ") + digits[k], colour, 3);
    ExpectLabel(95 + 60 * k, 50, std::string(1, letters[k]), colour, 3);
  }
}

TEST_F(BoardDisplayTest, LabelsFollowThePlayerSide) {
  FillRect(0, 0, 639, 349, 3);
  GameState game;
  game.GameSerial = 1;
  game.PlayerSide = 2;
  DrawBoardLabels(game);
  ExpectLabels("12345678", "hgfedcba", 8);

  // A second game as White: the Black labels are erased first.
  game.GameSerial = 2;
  game.PlayerSide = 1;
  DrawBoardLabels(game);
  ExpectLabels("87654321", "abcdefgh", 8);

  // A side other than 1 or 2 leaves only the erased places.
  game.PlayerSide = 0;
  DrawBoardLabels(game);
  ExpectLabels("        ", "        ", 3);
}

TEST(OpponentLabelTest, LongAddressesAreShortenedTo30Characters) {
  const std::string thirty(30, 'x');
  EXPECT_EQ(OpponentLabel(""), "");
  EXPECT_EQ(OpponentLabel(thirty), thirty);
  EXPECT_EQ(OpponentLabel(thirty + "y"), std::string(26, 'x') + "[..]");
  EXPECT_EQ(OpponentLabel(std::string(80, 'a')), std::string(26, 'a') + "[..]");
}

}  // namespace
}  // namespace qx::testing
