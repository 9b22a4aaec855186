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

// The announcement of a turn: after loading the opponent's, after the move
// entry the user's. A received block may carry any whole number; it is kept
// as it came (AnnouncementOfNumber) and names no announcement then.
enum class Announcement : int { kNone = 0, kCheck = 1, kMate = 2 };

// Which block the reply carries: none yet, the opening move of a game the
// user opened as White, or the continuation of a loaded game.
enum class SendMode { kNone = 0, kOpening = 1, kContinuing = 2 };

// Whether the user has made this run's move; a second one is refused.
enum class MoveMade { kNotYet = 0, kMade = 1 };

// The announcement as the number of the block's header line, and back.
constexpr int AnnouncementNumber(Announcement announcement) {
  return static_cast<int>(announcement);
}
constexpr Announcement AnnouncementOfNumber(int number) {
  return static_cast<Announcement>(number);
}

struct GameState {
  PieceTable OwnPieces{};
  PieceTable OpponentPieces{};
  int PlayerSide = kWhiteSide;  // a Side: kWhiteSide or kBlackSide
  Record TurnMove;
  Record TurnCapture;
  Record TurnExtraMove;
  qx::MoveMade MoveMade = MoveMade::kNotYet;
  qx::Announcement Announcement = Announcement::kNone;
  std::string ShortMessage;
  int GameSerial = 0;
  // N of this game's reply file "chess" + N + ".msd", fixed at its first
  // Send; 0 until then.
  int ReplyNumber = 0;
  qx::SendMode SendMode = SendMode::kNone;
  int OpponentKnown = 0;
  std::string OpponentAddress;
  // The "Schachgegner: ..." line drawn above the board, empty when none.
  std::string OpponentLine;
  // The move list of the loaded game, one record line per entry, unlimited.
  LineList MoveLines;
  int MenuSelection = 1;
};

}  // namespace qx
