// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/board_model.h"

#include <utility>

namespace qx {

// Keeps the two piece tables in display squares, with the user's pieces starting in slots 49 to 64
// whichever colour they have. Records from the data file pass through PlaceFileRecord, which
// checks them and picks table and squares, before ApplyRecord changes anything.
void SetUpStartPosition(GameState& game) {
  for (int slot = 0; slot <= 64; ++slot) {
    game.OwnPieces[slot] = kEmpty;
    game.OpponentPieces[slot] = kEmpty;
  }
  for (int column = 0; column < 8; ++column) {
    game.OpponentPieces[1 + column] = kBackRank[column];
    game.OpponentPieces[9 + column] = kPawn;
    game.OwnPieces[49 + column] = kPawn;
    game.OwnPieces[57 + column] = kBackRank[column];
  }
  if (game.PlayerSide == kBlackSide) {
    game.OpponentPieces[4] = kKing;
    game.OpponentPieces[5] = kQueen;
    game.OwnPieces[60] = kKing;
    game.OwnPieces[61] = kQueen;
  }
}

int MirrorSquare(int square) {
  return square >= 1 && square <= 64 ? 65 - square : square;
}

void ApplyRecord(PieceTable& table, int a, int b) {
  if (!IsSlot(a) || !IsSlot(b)) return;
  // A record to slot 0 is a capture: the piece lands in the bin and is cleared by the next line.
  std::swap(table[a], table[b]);
  table[kCaptureBin] = kEmpty;
}

std::optional<PlacedRecord> PlaceFileRecord(const GameState& game, int colour,
                                            int from, int to) {
  if (game.PlayerSide != kWhiteSide && game.PlayerSide != kBlackSide)
    return std::nullopt;
  if (!IsSlot(from) || !IsSlot(to)) return std::nullopt;
  if (game.PlayerSide == kBlackSide) {
    // For Black, record square 53 becomes 12; slots 0 and 65 keep their meaning because
    // MirrorSquare leaves them alone.
    from = MirrorSquare(from);
    to = MirrorSquare(to);
  }
  return PlacedRecord{colour == game.PlayerSide, from, to};
}

void ApplyFileRecord(GameState& game, int colour, int from, int to) {
  const std::optional<PlacedRecord> placed =
      PlaceFileRecord(game, colour, from, to);
  if (!placed) return;
  // Refilled before the swap, because an earlier record from this slot took its queen away.
  game.OwnPieces[kPromotionReserve] = kQueen;
  game.OpponentPieces[kPromotionReserve] = kQueen;
  ApplyRecord(placed->own ? game.OwnPieces : game.OpponentPieces, placed->from,
              placed->to);
}

}  // namespace qx
