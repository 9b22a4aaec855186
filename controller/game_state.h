// SPDX-License-Identifier: GPL-3.0-or-later
// The one game QUORAX holds in memory and the run's program state.
// All operations take this state by reference.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/board_codes.h"
#include "common/line_list.h"
#include "formats/side.h"

namespace qx {

inline constexpr int kCaptureBin = 0;
inline constexpr int kPromotionReserve = 65;

// Slots 1..64 by display square, 0 the CaptureBin, 65 the PromotionReserve.
using PieceTable = std::array<int, 66>;

// A record (from, to) of slots; (0, 0) = none.
struct Record {
  int from = 0;
  int to = 0;
  bool operator==(const Record&) const = default;
};

struct GameState {
  PieceTable OwnPieces{};
  PieceTable OpponentPieces{};
  int PlayerSide = kWhiteSide;  // a Side: kWhiteSide or kBlackSide
  Record TurnMove;
  Record TurnCapture;
  Record TurnExtraMove;
  int MoveMade = 0;
  int Announcement = 0;  // 0 none, 1 check, 2 mate
  std::string ShortMessage;
  int GameSerial = 0;
  // N of this game's reply file "chess" + N + ".msd", fixed at its first
  // Send; 0 until then.
  int ReplyNumber = 0;
  int SendMode = 0;  // 0 none, 1 opening move, 2 continuing
  int OpponentKnown = 0;
  std::string OpponentAddress;
  // The "Schachgegner: ..." line drawn above the board, empty when none.
  std::string OpponentLine;
  // The move list of the loaded game, one record line per entry, unlimited.
  LineList MoveLines;
  int MenuSelection = 1;
};

}  // namespace qx
