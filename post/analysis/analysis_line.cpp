// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/analysis/analysis_line.h"

#include <algorithm>

#include "chess/move_generation.h"
#include "post/plans/game_plan.h"

namespace qx::post {

namespace {

// Holds the game as moves with a stored position at intervals, and the explored line with a
// position for each step. positions_ has one entry more than line_, the first being the shown game
// position, so position() has an entry to return even without a line. Play and TakeBack change
// both lists together; ShowGame resets both.
constexpr int kCheckpointMoves = 1024;

}  // namespace

AnalysisLine::AnalysisLine(const AnalysisGame& game) : moves_(game.moves) {
  chess::Position position = chess::Position::Start();
  for (size_t i = 0; i < moves_.size(); ++i) {
    if (i % kCheckpointMoves == 0) checkpoints_.push_back(position);
    position.Play(moves_[i]);
  }
  // The loop stores positions before a move, so a game of exactly 1024 moves still lacks the one
  // after its last. An empty game gets its starting position here.
  if (moves_.size() % kCheckpointMoves == 0) checkpoints_.push_back(position);
  shown_ = game_length();
  positions_ = {GamePosition(game_length())};
}

chess::Position AnalysisLine::GamePosition(int moves) const {
  const size_t checkpoint = static_cast<size_t>(moves / kCheckpointMoves);
  // For 2500 moves this takes checkpoint 2, the position after 2048, and replays the remaining
  // 452.
  chess::Position position = checkpoints_[checkpoint];
  for (size_t i = checkpoint * kCheckpointMoves; i < static_cast<size_t>(moves);
       ++i)
    position.Play(moves_[i]);
  return position;
}

bool AnalysisLine::ShowGame(int moves) {
  moves = std::clamp(moves, 0, game_length());
  // With a line on the board the same move number still counts as a change, because the line is
  // dropped.
  if (moves == shown_ && line_.empty()) return false;
  shown_ = moves;
  line_.clear();
  positions_ = {GamePosition(shown_)};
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
  // A copy, since the position before the move must stay in positions_ for TakeBack and LineTexts.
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
  return DescribeMove(GamePosition(shown_ - 1),
                      moves_[static_cast<size_t>(shown_ - 1)]);
}

}  // namespace qx::post
