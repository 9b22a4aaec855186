// SPDX-License-Identifier: GPL-3.0-or-later
// CheckMove against an independent move generator: whole games are replayed
// and in every position each move the generator finds must be accepted, and
// everything CheckMove accepts beyond it must be one of its known liberties.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "controller/board_model.h"
#include "controller/move_rules.h"

namespace qx {
namespace {

using Move = std::pair<int, int>;  // (from, to) display squares
using Directions = std::vector<std::pair<int, int>>;  // (rows, columns)

// Plain pseudo-legal chess for the side to move, on display squares with the
// mover's pieces moving up: no check test, any piece (kings too) may be
// taken. `en_passant` is the square the opponent's pawn just passed over
// (0: none); `castle_rooks` are the corners whose castling right still holds.
std::set<Move> GenerateMoves(const PieceTable& own, const PieceTable& opponent,
                             int en_passant, int king_home,
                             const std::vector<int>& castle_rooks) {
  auto square = [](int r, int c) { return r * 8 + c + 1; };
  auto inside = [](int r, int c) { return r >= 0 && r < 8 && c >= 0 && c < 8; };
  auto empty = [&](int s) { return own[s] == 0 && opponent[s] == 0; };
  std::set<Move> moves;
  for (int from = 1; from <= 64; ++from) {
    const int r = (from - 1) / 8;
    const int c = (from - 1) % 8;
    auto add_if = [&](int dr, int dc, bool may_take, bool may_go_empty) {
      if (!inside(r + dr, c + dc)) return false;
      const int to = square(r + dr, c + dc);
      if (own[to] != 0) return false;
      if (opponent[to] != 0 ? may_take : may_go_empty) moves.insert({from, to});
      return empty(to);
    };
    auto slide = [&](const Directions& directions) {
      for (auto [dr, dc] : directions) {
        for (int k = 1; add_if(dr * k, dc * k, true, true); ++k) {
        }
      }
    };
    const Directions straight{{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    const Directions diagonal{{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    switch (own[from]) {
      case kPawn:
        if (add_if(-1, 0, false, true) && r == 6) add_if(-2, 0, false, true);
        for (int dc : {-1, 1}) {
          add_if(-1, dc, true, false);
          if (inside(r - 1, c + dc) && square(r - 1, c + dc) == en_passant) {
            moves.insert({from, en_passant});
          }
        }
        break;
      case kKnight:
        for (auto [dr, dc] : Directions{{1, 2},
                                        {2, 1},
                                        {-1, 2},
                                        {-2, 1},
                                        {1, -2},
                                        {2, -1},
                                        {-1, -2},
                                        {-2, -1}}) {
          add_if(dr, dc, true, true);
        }
        break;
      case kBishop:
        slide(diagonal);
        break;
      case kRook:
        slide(straight);
        break;
      case kQueen:
        slide(straight);
        slide(diagonal);
        break;
      case kKing:
        for (auto [dr, dc] : straight) add_if(dr, dc, true, true);
        for (auto [dr, dc] : diagonal) add_if(dr, dc, true, true);
        if (from != king_home) break;
        for (int rook : castle_rooks) {
          if (own[rook] != kRook) continue;
          const int dir = rook > from ? 1 : -1;
          bool clear = true;
          for (int s = from + dir; s != rook; s += dir) {
            clear = clear && empty(s);
          }
          if (clear) moves.insert({from, from + 2 * dir});
        }
        break;
    }
  }
  return moves;
}

// A game on record squares (White's view: a8 = 1, h1 = 64) with the state
// the generator needs. Moves come as "e2e4"; castling is the king's move.
class ReferenceGame {
 public:
  ReferenceGame() {
    const std::array<int, 8> back{2, 3, 4, 5, 6, 4, 3, 2};
    for (int c = 0; c < 8; ++c) {
      Put(1 + c, back[c], 2);
      Put(9 + c, kPawn, 2);
      Put(49 + c, kPawn, 1);
      Put(57 + c, back[c], 1);
    }
  }

  int mover() const { return mover_; }

  // Record and display squares of the side to move: mirrored for Black.
  int ToDisplay(int record) const { return mover_ == 1 ? record : 65 - record; }

  // The position as the mover's QUORAX holds it.
  GameState MoverView() const {
    GameState game;
    game.PlayerSide = mover_;
    for (int s = 1; s <= 64; ++s) {
      const int record = ToDisplay(s);
      if (colour_[record] == mover_) game.OwnPieces[s] = piece_[record];
      if (colour_[record] == 3 - mover_) {
        game.OpponentPieces[s] = piece_[record];
      }
    }
    return game;
  }

  std::set<Move> Generate(const GameState& view) const {
    // The a- and h-file corners of the mover's back rank.
    const int a_corner = mover_ == 1 ? 57 : 1;
    const int h_corner = mover_ == 1 ? 64 : 8;
    std::vector<int> rooks;
    if (long_right_[mover_]) rooks.push_back(ToDisplay(a_corner));
    if (short_right_[mover_]) rooks.push_back(ToDisplay(h_corner));
    return GenerateMoves(view.OwnPieces, view.OpponentPieces,
                         en_passant_ ? ToDisplay(en_passant_) : 0,
                         ToDisplay(mover_ == 1 ? 61 : 5), rooks);
  }

  // Lets the other side move, without a move (to look at its view).
  void PassTurn() { mover_ = 3 - mover_; }

  // Plays a move given on record squares, with the side effects of chess.
  void Play(int from, int to) {
    const int piece = piece_[from];
    const int file_step = (to - 1) % 8 - (from - 1) % 8;
    int passed = 0;
    if (piece == kPawn && to == en_passant_) {
      Put(to + (mover_ == 1 ? 8 : -8), kEmpty, 0);
    }
    if (piece == kPawn && (to - from == 16 || from - to == 16)) {
      passed = (from + to) / 2;
    }
    if (piece == kKing && (file_step == 2 || file_step == -2)) {
      const int rook_from = file_step > 0 ? from + 3 : from - 4;
      const int rook_to = from + file_step / 2;
      Put(rook_to, kRook, mover_);
      Put(rook_from, kEmpty, 0);
    }
    if (piece == kKing) long_right_[mover_] = short_right_[mover_] = false;
    for (int corner : {1, 8, 57, 64}) {
      if (from == corner || to == corner) {
        const int side = corner < 9 ? 2 : 1;
        (corner % 8 == 1 ? long_right_ : short_right_)[side] = false;
      }
    }
    Put(to, piece == kPawn && (to <= 8 || to >= 57) ? kQueen : piece, mover_);
    Put(from, kEmpty, 0);
    en_passant_ = passed;
    mover_ = 3 - mover_;
  }

 private:
  void Put(int s, int piece, int colour) {
    piece_[s] = piece;
    colour_[s] = colour;
  }

  std::array<int, 65> piece_{};
  std::array<int, 65> colour_{};  // 0 none, 1 White, 2 Black
  int mover_ = 1;
  int en_passant_ = 0;
  std::array<bool, 3> long_right_{false, true, true};
  std::array<bool, 3> short_right_{false, true, true};
};

int RecordSquare(const std::string& name) {
  return (8 - (name[1] - '0')) * 8 + (name[0] - 'a') + 1;
}

// What CheckMove allows beyond plain chess: a castling without the right to
// it, and en passant beside any pawn, not only one that has just passed.
bool KnownLiberty(const GameState& view, Move move) {
  auto [from, to] = move;
  if (view.OwnPieces[from] == kKing) {
    return (from == 60 || from == 61) && (to - from == 2 || from - to == 2);
  }
  return view.OwnPieces[from] == kPawn && from >= 25 && from <= 32 &&
         (to == from - 7 || to == from - 9) && view.OpponentPieces[to] == 0 &&
         view.OpponentPieces[to + 8] == kPawn;
}

Controller RunOn(const GameState& view, RecordingCompanions& companions) {
  Controller run;
  run.game = view;
  run.companions = &companions;
  return run;
}

struct ScoredGame {
  const char* name;
  const char* moves;
};

const std::vector<ScoredGame> kGames = {
    // Morphy against the Duke and the Count, Paris 1858: White castles long.
    {"opera game",
     "e2e4 e7e5 g1f3 d7d6 d2d4 c8g4 d4e5 g4f3 d1f3 d6e5 f1c4 g8f6 f3b3 d8e7 "
     "b1c3 c7c6 c1g5 b7b5 c3b5 c6b5 c4b5 b8d7 e1c1 a8d8 d1d7 d8d7 h1d1 e7e6 "
     "b5d7 f6d7 b3b8 d7b8 d1d8"},
    // Ed. Lasker against Thomas, London 1912: Black castles short, the king
    // hunt ends with the White king's step.
    {"king hunt",
     "d2d4 e7e6 g1f3 f7f5 b1c3 g8f6 c1g5 f8e7 g5f6 e7f6 e2e4 f5e4 c3e4 b7b6 "
     "f3e5 e8g8 f1d3 c8b7 d1h5 d8e7 h5h7 g8h7 e4f6 h7h6 e5g4 h6g5 h2h4 g5f4 "
     "g2g3 f4f3 d3e2 f3g2 h1h2 g2g1 e1d2"},
    // A short game with en passant for both sides, a promotion by capture,
    // Black's long and White's short castling.
    {"en passant and promotion",
     "e2e4 d7d5 e4e5 f7f5 e5f6 b8c6 f6g7 d5d4 c2c4 d4c3 g7h8 c3b2 c1b2 c8f5 "
     "g1f3 d8d7 f1e2 e8c8 e1g1"},
};

TEST(ReferenceGamesTest, StartPositionMatchesTheBoardModel) {
  ReferenceGame game;
  for (int side : {1, 2}) {
    SCOPED_TRACE(side);
    GameState model;
    model.PlayerSide = side;
    SetUpStartPosition(model);
    const GameState view = game.MoverView();
    for (int s = 1; s <= 64; ++s) {
      EXPECT_EQ(view.OwnPieces[s], model.OwnPieces[s]) << s;
      EXPECT_EQ(view.OpponentPieces[s], model.OpponentPieces[s]) << s;
    }
    game.PassTurn();
  }
}

TEST(ReferenceGamesTest, PlayedMovesAndEveryPlainMoveAreAccepted) {
  constexpr Record kUntouched{-1, -1};
  std::set<std::pair<int, int>> castlings;  // (king from, king to)
  int en_passant_captures = 0;
  int promotions = 0;

  for (const ScoredGame& scored : kGames) {
    SCOPED_TRACE(scored.name);
    ReferenceGame game;
    std::istringstream moves(scored.moves);
    std::string text;
    for (int ply = 1; moves >> text; ++ply) {
      SCOPED_TRACE(testing::Message() << "ply " << ply << " " << text);
      const GameState view = game.MoverView();
      const std::set<Move> plain = game.Generate(view);
      const Move played{game.ToDisplay(RecordSquare(text.substr(0, 2))),
                        game.ToDisplay(RecordSquare(text.substr(2, 2)))};
      ASSERT_TRUE(plain.contains(played)) << "score does not fit the position";

      for (int from = 1; from <= 64; ++from) {
        if (view.OwnPieces[from] == 0) continue;
        for (int to = 1; to <= 64; ++to) {
          RecordingCompanions companions;
          Controller run = RunOn(view, companions);
          const int valid = CheckMove(run, from, to);
          if (plain.contains({from, to})) {
            EXPECT_EQ(valid, 1) << from << " to " << to << " refused";
          } else if (valid == 1) {
            EXPECT_TRUE(KnownLiberty(view, {from, to}))
                << from << " to " << to << " accepted";
          }
        }
      }

      RecordingCompanions companions;
      Controller run = RunOn(view, companions);
      run.game.TurnCapture = kUntouched;
      ASSERT_EQ(CheckMove(run, played.first, played.second), 1);
      const auto [from, to] = played;
      const int piece = view.OwnPieces[from];
      Record capture = kUntouched;
      if (view.OpponentPieces[to] != 0) {
        capture = {to, 0};
      } else if (piece == kPawn && to != from - 8 && to != from - 16) {
        capture = {to + 8, 0};
        ++en_passant_captures;
      }
      EXPECT_EQ(run.game.TurnCapture, capture);
      if (piece == kPawn && to <= 8) ++promotions;
      if (piece == kKing && (to - from == 2 || from - to == 2)) {
        castlings.insert(played);
        EXPECT_EQ(companions.commands.size(), 2u);
        EXPECT_EQ(run.game.OwnPieces[run.game.TurnExtraMove.from], 0);
        EXPECT_EQ(run.game.OwnPieces[run.game.TurnExtraMove.to], kRook);
      } else {
        EXPECT_TRUE(companions.commands.empty());
      }
      game.Play(RecordSquare(text.substr(0, 2)),
                RecordSquare(text.substr(2, 2)));
    }
  }
  // The games cover all four castlings, en passant for both sides and a
  // promotion.
  EXPECT_EQ(castlings, (std::set<std::pair<int, int>>{
                           {60, 58}, {61, 59}, {61, 63}, {60, 62}}));
  EXPECT_EQ(en_passant_captures, 2);
  EXPECT_GE(promotions, 1);
}

}  // namespace
}  // namespace qx
