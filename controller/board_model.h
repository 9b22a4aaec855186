// SPDX-License-Identifier: GPL-3.0-or-later
// The board model's operations: the starting position, the mirrored square
// numbering of a user playing Black, and the one primitive that moves pieces.
#pragma once

#include <optional>

#include "controller/game_state.h"
#include "formats/game_block.h"

namespace qx {

// Slots 0..64 of both tables become 0 (slot 65 is left alone), then the
// initial position for PlayerSide is placed; for Black king and queen change
// places in both back rows. Any other PlayerSide gets White's arrangement.
void SetUpStartPosition(GameState& game);

// 65 - s for s in 1..64; every other value (0, 65, anything) unchanged.
int MirrorSquare(int square);

// Exchanges slots a and b of the table, then empties slot 0. Slots outside
// 0..65 change nothing.
void ApplyRecord(PieceTable& table, int a, int b);

// Where a record from the game data file lands: the table of the side that
// made it and the squares as shown.
struct PlacedRecord {
  bool own = false;  // the user's piece: OwnPieces, otherwise OpponentPieces
  int from = 0;
  int to = 0;
};

// A record in record squares, made by a piece of the given colour (1 White,
// 2 Black): it goes to the own table when the colour equals PlayerSide,
// mirrored when PlayerSide is 2. nullopt with a PlayerSide other than 1 or 2
// or a number outside 0..65.
std::optional<PlacedRecord> PlaceFileRecord(const GameState& game, int colour,
                                            int from, int to);

// A record from the game data file, in record squares, made by a piece of
// the given colour (1 White, 2 Black). Slot 65 of both tables is refilled
// with the queen, then the record goes to OwnPieces when the colour equals
// PlayerSide and to OpponentPieces otherwise, mirrored when PlayerSide is 2.
// With a PlayerSide other than 1 or 2, or a number outside 0..65, nothing
// changes.
void ApplyFileRecord(GameState& game, int colour, int from, int to);

}  // namespace qx
