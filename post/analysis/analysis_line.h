// SPDX-License-Identifier: GPL-3.0-or-later
// What the analysis board shows: a position of the game (its end, or an
// earlier one stepped back to) and the line of moves the user explores from
// there, for both sides, legal chess moves only.
#pragma once

#include <string>
#include <vector>

#include "chess/position.h"
#include "chess/types.h"
#include "post/analysis/analysis_game.h"

namespace qx::post {

class AnalysisLine {
 public:
  // At the game's end, no line.
  explicit AnalysisLine(const AnalysisGame& game);

  // The game's moves shown, 0 .. game_length(); the line starts after them.
  int shown() const { return shown_; }
  int game_length() const { return static_cast<int>(moves_.size()); }
  bool AtGameEnd() const { return shown_ == game_length(); }
  const std::vector<chess::Move>& line() const { return line_; }
  // The position on the board: the game's shown position and the line.
  const chess::Position& position() const { return positions_.back(); }

  // Shows the game after `moves` of its moves (kept in 0 .. game_length()),
  // with no line; false when the board stays as it was.
  bool ShowGame(int moves);

  // The legal moves of the side to move from `from` to `to`: none, one, or
  // the four promotions of a pawn reaching the last rank.
  std::vector<chess::Move> MovesBetween(chess::Square from,
                                        chess::Square to) const;
  // Plays a move MovesBetween gave at the end of the line.
  void Play(chess::Move move);
  // Takes the line's last move back; false when the line is empty.
  bool TakeBack();

  // The line's moves as the program shows them: "12... Sf6", "13. Lxf7+".
  std::vector<std::string> LineTexts() const;
  // The game's move that led to the shown position ("12... Sf6"), or "".
  std::string LastGameMoveText() const;

 private:
  // The position after `moves` of the game's moves.
  chess::Position GamePosition(int moves) const;

  std::vector<chess::Move> moves_;
  // The game's position after every kCheckpointMoves-th move, from the
  // start: a game of 600,000 moves steps to any move without keeping them
  // all.
  std::vector<chess::Position> checkpoints_;
  int shown_ = 0;
  std::vector<chess::Move> line_;
  std::vector<chess::Position> positions_;  // before each line move, and now
};

}  // namespace qx::post
