// SPDX-License-Identifier: GPL-3.0-or-later
// A game's plan of conditional moves: from a position in which the opponent
// is to move, the moves the user expects of the opponent, each with the
// answer to play and what to expect then, as deep as the user likes. Kept
// as PGN with variations from that position, a form every chess program
// reads:
//
//   [Event "Quorax-Plan"]
//   [SetUp "1"]
//   [FEN "rnbqkbnr/pppp1ppp/8/4P3/8/8/PPP1PPPP/RNBQKBNR b KQkq - 0 2"]
//
//   2... Bb4+ (2... Nc6 3. Nf3) 3. c3 {Weiche!} 3... Ba5 4. b4 *
//
// expects 2... Bb4+ (answered by 3. c3, and then 3... Ba5 by 4. b4) or
// 2... Nc6 (answered by 3. Nf3): the opponent's alternatives are variations
// of the expected move, and an answer has none.
// Each answer's comment is the short message sent with it (UTF-8 in the
// file, code page 437 here).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chess/position.h"
#include "chess/types.h"

namespace qx::post {

struct PlanBranch {
  chess::Move expected;  // the opponent's move
  chess::Move answer;    // the user's answer to it
  std::string message;   // the short message sent with the answer, CP437
  std::vector<PlanBranch> next;  // the opponent's moves after the answer
};

struct GamePlan {
  chess::Position position;          // the opponent to move
  std::vector<PlanBranch> branches;  // distinct expected moves
};

// The plan a PGN text holds; nullopt with `error` set (German, CP437) for a
// text that is no plan: no FEN of a position with the opponent to move, an
// illegal or unreadable move, an answer with alternatives, two branches for
// the same expected move, or an expected move without its answer.
std::optional<GamePlan> ReadGamePlan(std::string_view pgn, std::string& error);

// The plan as PGN (UTF-8, lines of at most 79 characters).
std::string WriteGamePlan(const GamePlan& plan);

// Whether two positions are one for a plan: the same pieces, side to move,
// castling rights and en passant square, whatever the move counters say.
bool SamePosition(const chess::Position& a, const chess::Position& b);

// The branch of the plan for the opponent's move `played`, or nullptr.
const PlanBranch* BranchFor(const GamePlan& plan, chess::Move played);

// What stays of the plan once `branch` (one of plan.branches) is answered:
// the position after its answer, with its branches. The others go.
GamePlan AfterAnswer(const GamePlan& plan, const PlanBranch& branch);

// QUORAX's field for the short message takes 49 characters.
inline constexpr size_t kLongestPlanMessage = 49;

// A legal move's SAN with the German piece letters (K D T L S): "Lxf7+".
std::string ShownSan(const chess::Position& position, chess::Move move);

// A move as the program shows it: its number and SAN with the German piece
// letters (K D T L S), "12. Lxf7+" or "12... Dh4".
std::string DescribeMove(const chess::Position& position, chess::Move move);

// The plan as lines for a person (CP437): each expected move, its answer
// and message, one line each, indented by depth.
std::vector<std::string> DescribeGamePlan(const GamePlan& plan);

}  // namespace qx::post
