// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/move_rules.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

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

constexpr MoveVerdict kRefused{};

// An allowed move onto `square`; an opponent piece there is taken, an empty
// square takes nothing.
MoveVerdict AllowedOnto(const GameState& game, int square) {
  MoveVerdict verdict;
  verdict.allowed = true;
  if (game.OpponentPieces[square] > 0) verdict.taken = square;
  return verdict;
}

// One straight ray from `from` in steps of `step`, ending at `last`.
// Returns the verdict when the ray reaches `to`, nothing when it misses.
std::optional<MoveVerdict> StraightRay(const GameState& game, int from, int to,
                                       int step, int last) {
  bool blocked = false;
  for (int s = from + step; step > 0 ? s <= last : s >= last; s += step) {
    if (s == to) return blocked ? kRefused : AllowedOnto(game, to);
    if (Occupied(game, s)) blocked = true;
  }
  return std::nullopt;
}

// Down, up, right, left, as the rook scans them.
std::optional<MoveVerdict> StraightRays(const GameState& game, int from,
                                        int to) {
  const int row_start = 8 * SquareRow(from) + 1;
  const std::array<std::array<int, 2>, 4> rays{
      {{+8, 64}, {-8, 1}, {+1, row_start + 7}, {-1, row_start}}};
  for (const auto& [step, last] : rays) {
    if (auto reached = StraightRay(game, from, to, step, last)) return reached;
  }
  return std::nullopt;
}

// One diagonal ray; `edge` is the edge column it leads towards, which it
// never crosses. Returns the verdict when it reaches `to` unblocked, nothing
// otherwise.
std::optional<MoveVerdict> DiagonalRay(const GameState& game, int from, int to,
                                       int step, int edge) {
  if (SquareColumn(from) == edge) return std::nullopt;
  for (int s = from + step; s >= 1 && s <= 64; s += step) {
    if (s == to) return AllowedOnto(game, to);
    if (Occupied(game, s) || SquareColumn(s) == edge) return std::nullopt;
  }
  return std::nullopt;
}

// Up-left, up-right, down-right, down-left, as the bishop scans them.
std::optional<MoveVerdict> DiagonalRays(const GameState& game, int from,
                                        int to) {
  const std::array<std::array<int, 2>, 4> rays{
      {{-9, kLeftEdge}, {-7, kRightEdge}, {+9, kRightEdge}, {+7, kLeftEdge}}};
  for (const auto& [step, edge] : rays) {
    if (auto reached = DiagonalRay(game, from, to, step, edge)) return reached;
  }
  return std::nullopt;
}

MoveVerdict JudgePawn(const GameState& game, int from, int to) {
  MoveVerdict verdict;
  const int row = SquareRow(from);
  const int column = SquareColumn(from);
  const bool left_ok = column != kLeftEdge;    // to = from - 9
  const bool right_ok = column != kRightEdge;  // to = from - 7
  const bool up_left = to == from - 9 && left_ok;
  const bool up_right = to == from - 7 && right_ok;

  // Diagonal capture.
  if (row >= 1 && row <= 6 && (up_left || up_right) &&
      game.OpponentPieces[to] > 0) {
    verdict = AllowedOnto(game, to);
  }
  // Single step.
  if (to == from - 8 && game.OpponentPieces[to] == 0) verdict.allowed = true;
  // Double step from the starting row; the square passed over must be empty
  // too, or the pawn would jump a piece.
  if (from >= 49 && from <= 56 && to == from - 16 &&
      game.OpponentPieces[to] == 0 && !Occupied(game, from - 8)) {
    verdict.allowed = true;
  }
  // En passant: any opponent pawn beside the user's pawn on the fourth row.
  if (from >= 25 && from <= 32 && (up_left || up_right) &&
      game.OpponentPieces[to] == 0 && game.OpponentPieces[to + 8] == kPawn) {
    verdict.allowed = true;
    verdict.taken = to + 8;
  }
  return verdict;
}

MoveVerdict JudgeKnight(const GameState& game, int from, int to) {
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
      if (SquareColumn(from) == column) return kRefused;
    }
    return AllowedOnto(game, to);
  }
  return kRefused;
}

// The four castlings by the squares as shown: cases 2 and 3 are White's short
// and long castling, 1 and 4 Black's; PlayerSide is not consulted. `between`
// lists every square between king and rook, the king's destination included
// (0 = unused).
struct Castling {
  int king_from;
  int king_to;
  Record rook;
  std::array<int, 3> between;
};

constexpr std::array<Castling, 4> kCastlings{{
    {60, 58, {57, 59}, {59, 58, 0}},
    {61, 63, {64, 62}, {62, 63, 0}},
    {61, 59, {57, 60}, {60, 59, 58}},
    {60, 62, {64, 61}, {61, 62, 63}},
}};

MoveVerdict JudgeKing(const GameState& game, int from, int to) {
  for (const Castling& castling : kCastlings) {
    if (from != castling.king_from || to != castling.king_to) continue;
    if (game.OwnPieces[castling.rook.from] != kRook) continue;
    bool clear = true;
    for (int s : castling.between) {
      if (s != 0 && Occupied(game, s)) clear = false;
    }
    if (!clear) continue;
    return MoveVerdict{.allowed = true, .taken = {}, .rook = castling.rook};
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
    if (column == step.excluded_column) return kRefused;
    return AllowedOnto(game, to);
  }
  return kRefused;
}

bool OnBoard(int square) { return square >= 1 && square <= 64; }

}  // namespace

MoveVerdict JudgeMove(const GameState& game, int from, int to) {
  if (!OnBoard(from) || !OnBoard(to)) return kRefused;
  if (game.OwnPieces[to] > 0) return kRefused;

  switch (game.OwnPieces[from]) {
    case kPawn:
      return JudgePawn(game, from, to);
    case kRook:
      return StraightRays(game, from, to).value_or(kRefused);
    case kKnight:
      return JudgeKnight(game, from, to);
    case kKing:
      return JudgeKing(game, from, to);
    case kBishop:
      return DiagonalRays(game, from, to).value_or(kRefused);
    case kQueen:
      if (auto reached = StraightRays(game, from, to)) return *reached;
      return DiagonalRays(game, from, to).value_or(kRefused);
    default:
      return kRefused;
  }
}

void ApplyVerdict(GameState& game, const MoveVerdict& verdict) {
  if (!verdict.allowed) return;
  if (verdict.taken) game.TurnCapture = {*verdict.taken, 0};
  if (verdict.rook) {
    game.TurnExtraMove = *verdict.rook;
    game.OwnPieces[verdict.rook->to] = kRook;
    game.OwnPieces[verdict.rook->from] = kEmpty;
  }
}

std::vector<CompanionCommand> VerdictCommands(const MoveVerdict& verdict) {
  if (!verdict.allowed || !verdict.rook) return {};
  const Record rook = *verdict.rook;
  return {CastlingRookCommand(rook.from, kSquareColourCode),
          CastlingRookCommand(rook.to, kOwnColourCode)};
}

int CheckMove(Controller& run, int from, int to) {
  GameState& game = run.game;
  game.OwnPieces[kPromotionReserve] = kQueen;
  game.OpponentPieces[kPromotionReserve] = kQueen;
  const MoveVerdict verdict = JudgeMove(game, from, to);
  ApplyVerdict(game, verdict);
  for (const CompanionCommand& command : VerdictCommands(verdict)) {
    run.RunCompanion(command);
  }
  return verdict.allowed ? 1 : 0;
}

}  // namespace qx
