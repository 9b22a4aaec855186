#include "controller/move_rules.h"

#include <array>
#include <optional>

#include "common/board_geometry.h"

namespace qx {
namespace {

// Board columns and rows as common/board_geometry.h counts them, from 0.
constexpr int kLeftEdge = 0;
constexpr int kRightEdge = 7;
constexpr int kNoColumn = -1;

bool Occupied(const GameState& game, int square) {
  return game.OwnPieces[square] != 0 || game.OpponentPieces[square] != 0;
}

// Records the opponent piece on `square` as taken; an empty square records
// nothing. Called only once the move is known to be allowed.
void Take(GameState& game, int square) {
  if (game.OpponentPieces[square] > 0) game.TurnCapture = {square, 0};
}

// One straight ray from `from` in steps of `step`, ending at `last`.
// Returns MoveValid when the ray reaches `to`, nothing when it misses.
std::optional<int> StraightRay(GameState& game, int from, int to, int step,
                               int last) {
  int move_valid = 1;
  for (int s = from + step; step > 0 ? s <= last : s >= last; s += step) {
    if (s == to) {
      if (move_valid == 1) Take(game, to);
      return move_valid;
    }
    if (Occupied(game, s)) move_valid = 0;
  }
  return std::nullopt;
}

// Down, up, right, left, as the rook scans them.
std::optional<int> StraightRays(GameState& game, int from, int to) {
  const int row_start = 8 * SquareRow(from) + 1;
  const std::array<std::array<int, 2>, 4> rays{
      {{+8, 64}, {-8, 1}, {+1, row_start + 7}, {-1, row_start}}};
  for (const auto& [step, last] : rays) {
    if (auto reached = StraightRay(game, from, to, step, last)) return reached;
  }
  return std::nullopt;
}

// One diagonal ray; `edge` is the edge column it leads towards, which it
// never crosses. Returns 1 when it reaches `to` unblocked, nothing otherwise.
std::optional<int> DiagonalRay(GameState& game, int from, int to, int step,
                               int edge) {
  if (SquareColumn(from) == edge) return std::nullopt;
  for (int s = from + step; s >= 1 && s <= 64; s += step) {
    if (s == to) {
      Take(game, to);
      return 1;
    }
    if (Occupied(game, s) || SquareColumn(s) == edge) return std::nullopt;
  }
  return std::nullopt;
}

// Up-left, up-right, down-right, down-left, as the bishop scans them.
std::optional<int> DiagonalRays(GameState& game, int from, int to) {
  const std::array<std::array<int, 2>, 4> rays{
      {{-9, kLeftEdge}, {-7, kRightEdge}, {+9, kRightEdge}, {+7, kLeftEdge}}};
  for (const auto& [step, edge] : rays) {
    if (auto reached = DiagonalRay(game, from, to, step, edge)) return reached;
  }
  return std::nullopt;
}

int CheckPawn(GameState& game, int from, int to) {
  int move_valid = 0;
  const int row = SquareRow(from);
  const int column = SquareColumn(from);
  const bool left_ok = column != kLeftEdge;    // to = from - 9
  const bool right_ok = column != kRightEdge;  // to = from - 7
  const bool up_left = to == from - 9 && left_ok;
  const bool up_right = to == from - 7 && right_ok;

  // Diagonal capture.
  if (row >= 1 && row <= 6 && (up_left || up_right) &&
      game.OpponentPieces[to] > 0) {
    move_valid = 1;
    Take(game, to);
  }
  // Single step.
  if (to == from - 8 && game.OpponentPieces[to] == 0) move_valid = 1;
  // Double step from the starting row; the square passed over must be empty
  // too, or the pawn would jump a piece.
  if (from >= 49 && from <= 56 && to == from - 16 &&
      game.OpponentPieces[to] == 0 && !Occupied(game, from - 8)) {
    move_valid = 1;
  }
  // En passant: any opponent pawn beside the user's pawn on the fourth row.
  if (from >= 25 && from <= 32 && (up_left || up_right) &&
      game.OpponentPieces[to] == 0 && game.OpponentPieces[to + 8] == kPawn) {
    move_valid = 1;
    game.TurnCapture = {to + 8, 0};
  }
  return move_valid;
}

int CheckKnight(GameState& game, int from, int to) {
  struct Step {
    int offset;
    std::array<int, 2> excluded_columns;
  };
  static const std::array<Step, 8> kSteps{{{-10, {0, 1}},
                                           {+10, {6, 7}},
                                           {-17, {0, 0}},
                                           {+17, {7, 7}},
                                           {-15, {7, 7}},
                                           {+15, {0, 0}},
                                           {-6, {6, 7}},
                                           {+6, {0, 1}}}};
  for (const Step& step : kSteps) {
    if (to != from + step.offset) continue;
    for (int column : step.excluded_columns) {
      if (SquareColumn(from) == column) return 0;
    }
    Take(game, to);
    return 1;
  }
  return 0;
}

// The four castlings by the squares as shown: cases 2 and 3 are White's short
// and long castling, 1 and 4 Black's; PlayerSide is not consulted. `between`
// lists every square between king and rook, the king's destination included
// (0 = unused).
struct Castling {
  int king_from;
  int king_to;
  int rook_from;
  int rook_to;
  std::array<int, 3> between;
  const char* clear_rook;
  const char* draw_rook;
};

const std::array<Castling, 4>& Castlings() {
  static const std::array<Castling, 4> kCastlings{{
      {60,
       58,
       57,
       59,
       {59, 58, 0},
       "QXBOARD.EXE 2, 57, 3",
       "QXBOARD.EXE 2, 59, 2"},
      {61,
       63,
       64,
       62,
       {62, 63, 0},
       "QXBOARD.EXE 2, 64, 3",
       "QXBOARD.EXE 2, 62, 2"},
      {61,
       59,
       57,
       60,
       {60, 59, 58},
       "QXBOARD.EXE 2, 57, 3",
       "QXBOARD.EXE 2, 60, 2"},
      {60,
       62,
       64,
       61,
       {61, 62, 63},
       "QXBOARD.EXE 2, 64, 3",
       "QXBOARD.EXE 2, 61, 2"},
  }};
  return kCastlings;
}

int CheckKing(Controller& run, int from, int to) {
  GameState& game = run.game;
  for (const Castling& castling : Castlings()) {
    if (from != castling.king_from || to != castling.king_to) continue;
    if (game.OwnPieces[castling.rook_from] != kRook) continue;
    bool clear = true;
    for (int s : castling.between) {
      if (s != 0 && Occupied(game, s)) clear = false;
    }
    if (!clear) continue;
    game.TurnExtraMove = {castling.rook_from, castling.rook_to};
    run.RunCompanion(castling.clear_rook);
    run.RunCompanion(castling.draw_rook);
    game.OwnPieces[castling.rook_to] = kRook;
    game.OwnPieces[castling.rook_from] = 0;
    return 1;
  }

  const int column = SquareColumn(from);
  struct Step {
    int offset;
    int excluded_column;  // kNoColumn: never excluded
  };
  static const std::array<Step, 8> kSteps{{{+1, kRightEdge},
                                           {-1, kLeftEdge},
                                           {+8, kNoColumn},
                                           {-8, kNoColumn},
                                           {-9, kLeftEdge},
                                           {-7, kRightEdge},
                                           {+7, kLeftEdge},
                                           {+9, kRightEdge}}};
  for (const Step& step : kSteps) {
    if (to != from + step.offset) continue;
    if (column == step.excluded_column) return 0;
    Take(game, to);
    return 1;
  }
  return 0;
}

bool OnBoard(int square) { return square >= 1 && square <= 64; }

}  // namespace

int CheckMove(Controller& run, int from, int to) {
  GameState& game = run.game;
  game.OwnPieces[kPromotionReserve] = kQueen;
  game.OpponentPieces[kPromotionReserve] = kQueen;
  if (!OnBoard(from) || !OnBoard(to)) return 0;
  if (game.OwnPieces[to] > 0) return 0;

  switch (game.OwnPieces[from]) {
    case kPawn:
      return CheckPawn(game, from, to);
    case kRook:
      return StraightRays(game, from, to).value_or(0);
    case kKnight:
      return CheckKnight(game, from, to);
    case kKing:
      return CheckKing(run, from, to);
    case kBishop:
      return DiagonalRays(game, from, to).value_or(0);
    case kQueen:
      if (auto reached = StraightRays(game, from, to)) return *reached;
      return DiagonalRays(game, from, to).value_or(0);
    default:
      return 0;
  }
}

}  // namespace qx
