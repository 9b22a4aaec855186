// SPDX-License-Identifier: GPL-3.0-or-later
// The texts around the analysis board: the title and the opponent line
// above it, the keys at the top right, the column right of the board (who
// is to move, the game's move, the plan there), the line being explored in
// the row below it and a message under that.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chess/types.h"
#include "post/analysis/analysis_game.h"
#include "post/analysis/analysis_line.h"
#include "post/screen/screen_layout.h"

namespace qx::post {

// QUORAX's refusal of a destination.
inline constexpr const char* kRefusedTarget = "Ung\x81ltige Endposition !";

// Where the texts go: the column right of the board, 11 characters wide,
// from row kSideTop to row kSideBottom.
inline constexpr int kSideColumn = 70;
inline constexpr int kSideWidth = 11;
inline constexpr int kSideTop = 5;
inline constexpr int kSideBottom = 23;

struct BoardRows {
  std::string line;               // row 24: the line in SAN, CP437
  std::vector<std::string> side;  // the column right of the board, CP437
};

// What the rows say of the board: pure.
BoardRows RowsOf(const AnalysisGame& game, const AnalysisLine& line);

// "Schachgegner: ADDRESS" where QUORAX draws it.
void DrawOpponentLine(const std::string& opponent);
// The board's keys in rows 1 to 3 at the top right.
void DrawKeyHelp();
// The column right of the board, its rows cut at kSideWidth.
void DrawSideColumn(const BoardRows& rows);
// Row 24, the line; row 25, a message in red (kError) or dark grey.
void DrawLineRow(const std::string& text);
void DrawSayRow(const std::string& text, Tone tone);

// The promotion bar in row 24: Dame, Turm, Laeufer, Springer with Left,
// Right and Enter (or the pointer); nullopt for Esc.
std::optional<chess::Piece> ChoosePromotion();

}  // namespace qx::post
