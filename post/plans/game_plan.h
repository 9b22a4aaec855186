// SPDX-License-Identifier: GPL-3.0-or-later
// A game's plan of conditional moves: from a position in which the opponent
// is to move, the moves the user expects of the opponent, each with the
// answer to play and what to expect then, as deep as the user likes. Kept
// as PGN with variations from that position, a form every chess program
// reads:
//
//   [Event "Quorax-Plan"]
//   [SetUp "1"]
//   [FEN "r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4"]
//
//   4. Qxf7# *
//
// for a plan with one branch and, with alternatives of the opponent as
// variations of the expected move:
//
//   12... Bxf7 (12... Qh4+ 13. Kf1) 13. Kxf7 {Jetzt Du!} 13... Qh4 14. g3 *
//
// Each answer's comment is the short message sent with it (UTF-8 in the
// file, code page 437 here).
#pragma once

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

// The branch of the plan for the opponent's move `played`, or nullptr.
const PlanBranch* BranchFor(const GamePlan& plan, chess::Move played);

// What stays of the plan once `branch` (one of plan.branches) is answered:
// the position after its answer, with its branches. The others go.
GamePlan AfterAnswer(const GamePlan& plan, const PlanBranch& branch);

// A move as the program shows it: its number and SAN with the German piece
// letters (K D T L S), "12. Lxf7+" or "12... Dh4".
std::string DescribeMove(const chess::Position& position, chess::Move move);

// The plan as lines for a person (CP437): each expected move, its answer
// and message, one line each, indented by depth.
std::vector<std::string> DescribeGamePlan(const GamePlan& plan);

}  // namespace qx::post
