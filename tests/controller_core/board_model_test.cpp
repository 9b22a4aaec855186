// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/board_model.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

// Checks the board tables: turning squares for Black, the start position, and applying single move
// records to them. Tables have slots 0 to 65, where 1 to 64 are display squares, 0 is the bin for
// captured pieces and 65 the reserve for promotion. ApplyRecord changes one given table, while
// ApplyFileRecord first chooses the table by colour and side and turns the squares if the user
// plays Black. PlaceFileRecord tells the same choice without changing the game. Turning is 65 - s,
// which would swap bin and reserve if it were not limited to 1 to 64.
TEST(MirrorSquare, TurnsTheBoardAndKeepsTheTwoExtraSlots) {
  const struct {
    int in, out;
  } cases[] = {{1, 64}, {64, 1},  {57, 8},  {8, 57}, {28, 37},
               {0, 0},  {65, 65}, {-1, -1}, {66, 66}};
  for (const auto& c : cases) EXPECT_EQ(MirrorSquare(c.in), c.out) << c.in;
}

TEST(SetUpStartPosition, PlacesKingAndQueenByColour) {
  const struct {
    int side;
    // For White the king's square e1 is display square 61. On Black's turned board e8 is at 60, so
    // king and queen change places. Side 0 is set up like White.
    int own60, own61, opp4, opp5;
  } cases[] = {{1, kQueen, kKing, kQueen, kKing},
               {2, kKing, kQueen, kKing, kQueen},
               {0, kQueen, kKing, kQueen, kKing}};
  for (const auto& c : cases) {
    GameState game;
    game.PlayerSide = c.side;
    // Filling every slot first shows which ones the set-up really writes: slot 0 is cleared, slot
    // 65 keeps its knight.
    game.OwnPieces.fill(kKnight);  // leftovers of an earlier game
    game.OpponentPieces.fill(kKnight);
    SetUpStartPosition(game);
    EXPECT_EQ(game.OwnPieces[60], c.own60) << c.side;
    EXPECT_EQ(game.OwnPieces[61], c.own61) << c.side;
    EXPECT_EQ(game.OpponentPieces[4], c.opp4) << c.side;
    EXPECT_EQ(game.OpponentPieces[5], c.opp5) << c.side;
    EXPECT_EQ(game.OwnPieces[0], kEmpty);
    EXPECT_EQ(game.OwnPieces[65], kKnight) << "slot 65 is left alone";
    // Own pieces fill the two lower rows, 49 to 64, and the opponent's the two upper ones, 1 to
    // 16; everything between must have been cleared.
    for (int s = 1; s <= 64; ++s) {
      const bool own_row = s >= 49, opponent_row = s <= 16;
      EXPECT_EQ(game.OwnPieces[s] != kEmpty, own_row) << s;
      EXPECT_EQ(game.OpponentPieces[s] != kEmpty, opponent_row) << s;
    }
    EXPECT_EQ(game.OwnPieces[57], kRook);
    EXPECT_EQ(game.OwnPieces[63], kKnight);
    EXPECT_EQ(game.OpponentPieces[3], kBishop);
    EXPECT_EQ(game.OpponentPieces[12], kPawn);
  }
}

TEST(ApplyRecord, MovesCapturesAndPromotes) {
  // The pawn on 4 has already reached the last row and waits for its promotion record.
  PieceTable table{};
  table[52] = kPawn;
  table[4] = kPawn;
  table[10] = kKnight;
  table[65] = kQueen;

  ApplyRecord(table, 52, 36);  // ordinary move onto an empty square
  EXPECT_EQ(table[52], kEmpty);
  EXPECT_EQ(table[36], kPawn);

  ApplyRecord(table, 10, 0);  // capture: through the bin, gone
  EXPECT_EQ(table[10], kEmpty);
  EXPECT_EQ(table[0], kEmpty);

  // The two slots are exchanged, so the reserve now holds a pawn and needs a new queen before the
  // next promotion.
  ApplyRecord(table, 65, 4);  // promotion: the queen lands, the pawn waits
  EXPECT_EQ(table[4], kQueen);
  EXPECT_EQ(table[65], kPawn);
}

TEST(ApplyRecord, SlotsOutsideTheTableChangeNothing) {
  PieceTable table{};
  table[1] = kRook;
  table[64] = kKing;
  const PieceTable before = table;
  // Each pair has one slot outside 0 to 65 and one inside, so both must be checked before either
  // is written.
  for (auto [a, b] : {std::pair{-1, 1}, {1, 66}, {64, 1000}, {-70000, 0}}) {
    ApplyRecord(table, a, b);
    EXPECT_EQ(table, before) << a << "," << b;
  }
}

TEST(ApplyFileRecord, ChoosesTableByColourAndMirrorsForBlack) {
  const struct {
    const char* name;
    int side, colour, from, to;
    // A zero in own_from means that the opponent's table is the one expected to change.
    int own_from, own_to, opp_from, opp_to;  // display squares to check
    int own_piece, opp_piece;                // expected code on *_to
  } cases[] = {
      // White user: White's e2-e4 is own, squares unchanged.
      {"white own", 1, 1, 53, 37, 53, 37, 0, 0, kPawn, kEmpty},
      // White user: Black's d7-d5 is the opponent's.
      {"white opponent", 1, 2, 12, 28, 0, 0, 12, 28, kEmpty, kPawn},
      // Black user: Black's d7-d5 is own, at mirrored 53 -> 37.
      {"black own", 2, 2, 12, 28, 53, 37, 0, 0, kPawn, kEmpty},
      // Black user: White's e2-e4 is the opponent's, at mirrored 12 -> 28.
      {"black opponent", 2, 1, 53, 37, 0, 0, 12, 28, kEmpty, kPawn},
  };
  for (const auto& c : cases) {
    GameState game;
    game.PlayerSide = c.side;
    SetUpStartPosition(game);
    // With queens already in both reserves, a refill cannot show up as a difference when the
    // untouched table is compared with its copy.
    game.OwnPieces[65] = game.OpponentPieces[65] = kQueen;
    const GameState before = game;
    ApplyFileRecord(game, c.colour, c.from, c.to);
    // The table of the moving side must show the move, and the other must stay equal in every
    // slot, which catches a record applied to both.
    if (c.own_from) {
      EXPECT_EQ(game.OwnPieces[c.own_from], kEmpty) << c.name;
      EXPECT_EQ(game.OwnPieces[c.own_to], c.own_piece) << c.name;
      EXPECT_EQ(game.OpponentPieces, before.OpponentPieces) << c.name;
    } else {
      EXPECT_EQ(game.OpponentPieces[c.opp_from], kEmpty) << c.name;
      EXPECT_EQ(game.OpponentPieces[c.opp_to], c.opp_piece) << c.name;
      EXPECT_EQ(game.OwnPieces, before.OwnPieces) << c.name;
    }
  }
}

// A promotion takes two records: the pawn goes to 4, then slot 65 goes to 4. The second leaves the
// pawn in 65, so without a refill the record 65 to 6 would put a pawn on 6.
TEST(ApplyFileRecord, RefillsTheReserveBeforeEachPromotion) {
  GameState game;  // White user, pawns about to promote on 4 and 6
  game.OwnPieces[12] = kPawn;
  game.OwnPieces[14] = kPawn;
  for (auto [from, to] : {std::pair{12, 4}, {65, 4}, {14, 6}, {65, 6}}) {
    ApplyFileRecord(game, 1, from, to);
  }
  EXPECT_EQ(game.OwnPieces[4], kQueen);
  EXPECT_EQ(game.OwnPieces[6], kQueen);
}

TEST(ApplyFileRecord, ChangesNothingOutOfRangeOrWithoutAKnownSide) {
  const struct {
    // Sides 0 and 3 fail although their squares are in range, and the other cases fail on one
    // square although the side is known.
    int side, from, to;
  } cases[] = {{1, 66, 37}, {1, 53, -1}, {2, 99, 0}, {0, 53, 37}, {3, 53, 37}};
  for (const auto& c : cases) {
    GameState game;
    game.PlayerSide = c.side;
    SetUpStartPosition(game);
    game.OwnPieces[65] = kEmpty;  // not even the reserve is refilled
    const GameState before = game;
    ApplyFileRecord(game, 1, c.from, c.to);
    EXPECT_EQ(game.OwnPieces, before.OwnPieces) << c.side << " " << c.from;
    EXPECT_EQ(game.OpponentPieces, before.OpponentPieces) << c.side;
  }
}

TEST(PlaceFileRecord, NamesTheTableAndTheShownSquares) {
  const struct {
    int side, colour, from, to;
    // If placed is false, the three values after it are not compared.
    bool placed, own;
    int shown_from, shown_to;
  } cases[] = {
      {1, 1, 53, 37, true, true, 53, 37},   // White's own move
      {1, 2, 12, 28, true, false, 12, 28},  // Black's answer to White
      {2, 2, 12, 28, true, true, 53, 37},   // Black's own move, mirrored
      {2, 1, 53, 37, true, false, 12, 28},  // White's move seen by Black
      {2, 1, 65, 0, true, false, 65, 0},    // the extra slots stay
      {1, 1, 66, 37, false, false, 0, 0},   // outside 0..65
      {2, 1, 53, -1, false, false, 0, 0},
      {0, 1, 53, 37, false, false, 0, 0},  // no known side
      {3, 2, 53, 37, false, false, 0, 0},
  };
  for (const auto& c : cases) {
    GameState game;
    game.PlayerSide = c.side;
    // Squares come back as displayed: for a Black user 12 to 28 becomes 53 to 37, since 65 - 12 =
    // 53 and 65 - 28 = 37.
    const std::optional<PlacedRecord> placed =
        PlaceFileRecord(game, c.colour, c.from, c.to);
    ASSERT_EQ(placed.has_value(), c.placed)
        << c.side << " " << c.colour << " " << c.from;
    // Refused records have no squares to compare, and reading the empty optional would be
    // undefined.
    if (!placed) continue;
    EXPECT_EQ(placed->own, c.own) << c.side << " " << c.colour;
    EXPECT_EQ(placed->from, c.shown_from) << c.side << " " << c.from;
    EXPECT_EQ(placed->to, c.shown_to) << c.side << " " << c.to;
  }
}

}  // namespace
}  // namespace qx
