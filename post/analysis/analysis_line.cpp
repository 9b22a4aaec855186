// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/analysis/analysis_line.h"

#include <algorithm>

#include "chess/move_generation.h"
#include "post/plans/game_plan.h"

namespace qx::post {

AnalysisLine::AnalysisLine(const AnalysisGame& game)
    : game_positions_(game.positions), moves_(game.moves) {
  if (game_positions_.empty())
    game_positions_.push_back(chess::Position::Start());
  moves_.resize(game_positions_.size() - 1);
  shown_ = game_length();
  positions_ = {game_positions_.back()};
}

bool AnalysisLine::ShowGame(int moves) {
  moves = std::clamp(moves, 0, game_length());
  if (moves == shown_ && line_.empty()) return false;
  shown_ = moves;
  line_.clear();
  positions_ = {game_positions_[static_cast<size_t>(shown_)]};
  return true;
}

std::vector<chess::Move> AnalysisLine::MovesBetween(chess::Square from,
                                                    chess::Square to) const {
  std::vector<chess::Move> found;
  for (const chess::Move& move : chess::LegalMoves(position())) {
    if (move.from == from && move.to == to) found.push_back(move);
  }
  return found;
}

void AnalysisLine::Play(chess::Move move) {
  chess::Position next = position();
  next.Play(move);
  line_.push_back(move);
  positions_.push_back(next);
}

bool AnalysisLine::TakeBack() {
  if (line_.empty()) return false;
  line_.pop_back();
  positions_.pop_back();
  return true;
}

std::vector<std::string> AnalysisLine::LineTexts() const {
  std::vector<std::string> texts;
  for (size_t i = 0; i < line_.size(); ++i)
    texts.push_back(DescribeMove(positions_[i], line_[i]));
  return texts;
}

std::string AnalysisLine::LastGameMoveText() const {
  if (shown_ == 0) return "";
  const size_t last = static_cast<size_t>(shown_ - 1);
  return DescribeMove(game_positions_[last], moves_[last]);
}

}  // namespace qx::post
