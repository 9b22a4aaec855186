// SPDX-License-Identifier: GPL-3.0-or-later
// A game block's records replayed by the rules of chess: the moves they
// make, and the first turn that is not a chess move.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chess/game_replay.h"
#include "chess/san.h"

namespace qx::chess {
namespace {

// Turns written as the block has them: "#1 *53 37 #2 **13 29 ...".
std::vector<RecordTurn> Turns(const std::string& text) {
  // Works in two passes: the text is cut into words at blanks, then the words are grouped. A word
  // with '#' opens a turn and gives its number; any other word is a starred number that forms a
  // record with the word after it. So the text must open with a '#' word and give its numbers in
  // pairs. Empty text yields no turns.
  std::vector<RecordTurn> turns;
  std::vector<std::string> words;
  size_t at = 0;
  while (at < text.size()) {
    // At the last word find returns npos, which min turns into the text's length; `at` then lands
    // past the end and the loop stops. Doubled blanks give an empty word, which is dropped.
    const size_t end = std::min(text.find(' ', at), text.size());
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  for (size_t i = 0; i < words.size(); ++i) {
    if (words[i][0] == '#') {
      turns.push_back({std::stoi(words[i].substr(1)), {}});
      continue;
    }
    // Only the two-star mark is tested, since a black word starts with '*' too. "**13 29" becomes
    // black, 13, 29; "*53 37" becomes white, 53, 37.
    const bool black = words[i].rfind("**", 0) == 0;
    turns.back().records.push_back({black ? Colour::kBlack : Colour::kWhite,
                                    std::stoi(words[i].substr(black ? 2 : 1)),
                                    std::stoi(words[i + 1])});
    // Steps over the second number, which the record above has already taken.
    ++i;
  }
  return turns;
}

std::vector<std::string> Sans(const GameReplay& replay) {
  std::vector<std::string> sans;
  for (const ReplayedMove& move : replay.moves) {
    // SAN depends on the position the move is made in, so each move is written from the one stored
    // with it, not from the final one.
    sans.push_back(San(move.before, move.move));
  }
  return sans;
}

// Squares count from 1 at a8 to 64 at h1, row by row: 53 is e2, 37 is e4. A target of 0 takes the
// piece off, so "**28 0 *29 20" is exd6 en passant: the d5 pawn goes, then e5 moves to d6.
// Castling is two records, king and rook.
TEST(GameReplay, CastlingCaptureAndPromotionRecords) {
  // 1. e4 a5 2. e5 d5 3. exd6 e.p. cxd6 4. Nf3 Nc6 5. Be2 Qc7 6. O-O Bg4
  // 7. d4 O-O-O ... 11. g3 axb2 12. g5 bxa1=Q: the end-to-end game, whose
  // final position its test checks on the screen.
  const GameReplay replay = ReplayGame(Turns(
      "#1 *53 37 #2 **9 25 #3 *37 29 #4 **12 28 #5 **28 0 *29 20 #6 *20 0 "
      "**11 20 #7 *63 46 #8 **2 19 #9 *62 53 #10 **4 11 #11 *61 63 *64 62 "
      "#12 **3 39 #13 *52 36 #14 **5 3 **1 4 #15 *56 48 #16 **25 33 #17 **39 "
      "0 *48 39 #18 **33 41 #19 *55 47 #20 *50 0 **41 50 #21 *39 31 #22 *57 0 "
      "**50 57 **65 57 #23 *58 43"));
  EXPECT_FALSE(replay.illegal);
  std::vector<std::string> got = Sans(replay);
  // A wrong count stops the test here, before got is indexed out of range. Indexes start at 0, so
  // got[5] is turn #6.
  ASSERT_EQ(got.size(), 23u);
  EXPECT_EQ(got[5], "cxd6");
  EXPECT_EQ(got[10], "O-O");
  EXPECT_EQ(got[13], "O-O-O");
  EXPECT_EQ(got[21], "bxa1=Q");
  // After 23 half-moves black is to move in move 12. The half-move clock is 1: the capture on a1
  // reset it and the knight move to c3 added one.
  EXPECT_EQ(replay.final.Fen(),
            "2kr1bnr/1pq1pppp/2np4/6P1/3P4/2N2NP1/P1P1BP2/q1BQ1RK1 b - - 1 "
            "12");
}

TEST(GameReplay, MateIsTheLastStatus) {
  const GameReplay replay =
      ReplayGame(Turns("#1 *54 46 #2 **13 29 #3 *55 39 #4 **4 40"));
  ASSERT_EQ(replay.moves.size(), 4u);
  EXPECT_EQ(replay.moves.back().status, Status::kMate);
  EXPECT_FALSE(replay.illegal);
}

TEST(GameReplay, AGameIsOverOnlyWhenItsLastTurnMatesOrStalemates) {
  // Fool's mate and scholar's mate, and Loyd's stalemate in ten moves.
  const std::string fools = "#1 *54 46 #2 **13 29 #3 *55 39 #4 **4 40";
  const std::string scholars =
      "#1 *53 37 #2 **13 29 #3 *62 35 #4 **2 19 #5 *60 32 #6 **7 22 "
      "#7 **14 0 *32 14";
  const std::string loyd =
      "#1 *53 45 #2 **9 25 #3 *60 32 #4 **1 17 #5 **25 0 *32 25 #6 **16 32 "
      "#7 *56 40 #8 **17 24 #9 **11 0 *25 11 #10 **14 22 #11 **12 0 *11 12 "
      "#12 **5 14 #13 **10 0 *12 10 #14 **4 44 #15 **2 0 *10 2 #16 **44 16 "
      "#17 **3 0 *2 3 #18 **14 23 #19 *3 21";
  const struct {
    const char* what;
    std::string records;
    Outcome outcome;
  } cases[] = {
      {"black mates", fools, Outcome::kBlackWins},
      {"white mates", scholars, Outcome::kWhiteWins},
      {"stalemate", loyd, Outcome::kStalemate},
      {"check only", "#1 *53 37 #2 **14 22 #3 *60 32", Outcome::kOpen},
      {"no move yet", "", Outcome::kOpen},
      // The mated side moved all the same: no chess move, no result.
      {"a turn after the mate", fools + " #5 *53 45", Outcome::kOpen},
      {"a refused turn", "#1 *53 37 #2 **13 29 #3 *37 29", Outcome::kOpen},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OutcomeOf(ReplayGame(Turns(c.records))), c.outcome) << c.what;
  }
}

TEST(GameReplay, StopsAtTheFirstFaultyTurn) {
  struct Case {
    const char* what;
    const char* records;
    // Moves replayed before the faulty turn, which is not counted. The late en passant gives 6:
    // black's double step is turn #4, only turn #5 could have captured it, and the try comes in
    // #7.
    size_t legal_moves;
    TurnFault fault;
    // Compared only when the fault is kIllegalMove; in the other rows it is a filler.
    Verdict verdict;
  };
  const Case cases[] = {
      {"black moves first", "#1 **13 29", 0, TurnFault::kWrongSide,
       Verdict::kNotAChessMove},
      {"capture without its record", "#1 *53 37 #2 **12 28 #3 *37 28", 2,
       TurnFault::kRecordsDisagree, Verdict::kNotAChessMove},
      {"castling without the rook",
       "#1 *55 47 #2 **9 17 #3 *63 46 #4 **17 25 #5 *62 55 #6 **25 33 #7 "
       "*61 63",
       6, TurnFault::kRecordsDisagree, Verdict::kNotAChessMove},
      {"a turn without a move", "#1 *53 37 #2", 1, TurnFault::kNoMove,
       Verdict::kNotAChessMove},
      {"a number outside the slots", "#1 *53 99", 0, TurnFault::kNoMove,
       Verdict::kNotAChessMove},
      {"king into check",
       "#1 *53 37 #2 **13 29 #3 *61 53 #4 **5 13 #5 *53 45 #6 **13 21 #7 "
       "*45 36",
       6, TurnFault::kIllegalMove, Verdict::kOwnKingInCheck},
      {"late en passant",
       "#1 *53 37 #2 **9 17 #3 *37 29 #4 **12 28 #5 *49 41 #6 **17 25 #7 "
       "**28 0 *29 20",
       6, TurnFault::kIllegalMove, Verdict::kEnPassantTooLate},
  };
  for (const Case& c : cases) {
    const GameReplay replay = ReplayGame(Turns(c.records));
    // Must hold before illegal is dereferenced below. A failure ends the whole test, so later rows
    // do not run.
    ASSERT_TRUE(replay.illegal) << c.what;
    EXPECT_EQ(replay.moves.size(), c.legal_moves) << c.what;
    EXPECT_EQ(replay.illegal->fault, c.fault) << c.what;
    if (c.fault == TurnFault::kIllegalMove) {
      EXPECT_EQ(replay.illegal->verdict, c.verdict) << c.what;
    }
  }
}

}  // namespace
}  // namespace qx::chess
