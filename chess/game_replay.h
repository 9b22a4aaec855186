// SPDX-License-Identifier: GPL-3.0-or-later
// A game rebuilt from the records of a game block, checked move by move
// against the rules of chess.
#pragma once

#include <optional>
#include <vector>

#include "chess/game_status.h"
#include "chess/move_judgement.h"
#include "chess/position.h"
#include "chess/types.h"

namespace qx::chess {

// One record of the move list: the colour of the piece that moves and its
// two slots in record squares (1..64; 0 the capture bin, 65 the promotion
// reserve; -1 a number outside 0..65).
struct PieceRecord {
  Colour colour = Colour::kWhite;
  int from = 0;
  int to = 0;
};

// One turn: its number from the "#" line (0 for records before the first)
// and its records in file order.
struct RecordTurn {
  int number = 0;
  std::vector<PieceRecord> records;
};

struct ReplayedMove {
  int turn = 0;
  Position before;
  Move move;
  Status status = Status::kNone;  // what the move gives the opponent
};

enum class TurnFault {
  kIllegalMove,      // `verdict` says why
  kWrongSide,        // the piece that moves is not of the side to move
  kNoMove,           // the turn moves no piece from one square to another
  kRecordsDisagree,  // a legal move, but the records do something else
};

struct IllegalTurn {
  int turn = 0;
  TurnFault fault = TurnFault::kIllegalMove;
  Verdict verdict = Verdict::kNotAChessMove;
  int from = 0;  // record squares of the turn's moving piece, 0 when none
  int to = 0;
  Colour colour = Colour::kWhite;  // of the piece that moves
};

struct GameReplay {
  std::vector<ReplayedMove> moves;     // the legal moves, in order
  Position final;                      // after the last legal move
  std::optional<IllegalTurn> illegal;  // the first illegal turn; none after
};

// Plays the turns from the starting position. A turn is the move of the
// first record that goes from a square to a square; the other records must
// be what that move does to the board (capture to 0, the castling rook, the
// promotion from 65 to a queen). Stops at the first turn that is not so.
GameReplay ReplayGame(const std::vector<RecordTurn>& turns);

// How a replayed game stands: over when its last turn mates or stalemates
// (a turn after that could not have been a chess move, so a game with a
// refused turn is never over), otherwise still open.
enum class Outcome { kOpen, kWhiteWins, kBlackWins, kStalemate };

Outcome OutcomeOf(const GameReplay& replay);

}  // namespace qx::chess
