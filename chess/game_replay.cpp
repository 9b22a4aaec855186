// SPDX-License-Identifier: GPL-3.0-or-later
#include "chess/game_replay.h"

#include <array>

#include "chess/square_numbering.h"

namespace qx::chess {
namespace {

// The two piece tables of the game block's reader: slots 0..65 per colour,
// record squares.
using Tables = std::array<std::array<int, 66>, 2>;

// Slots 0 and 65 stay empty here, since only the 64 board squares are copied. A white king on e1,
// square 4, lands in slot 61 of table 0.
Tables TablesOf(const Position& position) {
  Tables tables{};
  for (Square square = 0; square < 64; ++square) {
    const Piece piece = position.PieceOn(square);
    if (piece == Piece::kNone) continue;
    tables[static_cast<int>(position.ColourOn(square))]
          [RecordOfSquare(square)] = static_cast<int>(piece);
  }
  return tables;
}

// The records applied as the game block's reader applies them; false for a
// slot outside 0..65.
bool ApplyRecords(Tables& tables, const std::vector<PieceRecord>& records) {
  for (const PieceRecord& record : records) {
    if (record.from < 0 || record.to < 0) return false;
    auto& table = tables[static_cast<int>(record.colour)];
    // Refilled before each record, so a swap out of 65 brings a queen even if an earlier record
    // already took one.
    tables[0][65] = tables[1][65] = static_cast<int>(Piece::kQueen);
    std::swap(table[record.from], table[record.to]);
    // A swap with slot 0 leaves its old content on the square, so the bin must be empty again
    // before the next capture, or the piece taken earlier would reappear on the board.
    table[0] = 0;
  }
  return true;
}

// Leaves out slots 0 and 65: after ApplyRecords the reserve holds a queen, while TablesOf leaves
// it empty.
bool SameBoard(Tables a, Tables b) {
  for (int c = 0; c < 2; ++c) {
    for (int s = 1; s <= 64; ++s) {
      if (a[c][s] != b[c][s]) return false;
    }
  }
  return true;
}

}  // namespace

GameReplay ReplayGame(const std::vector<RecordTurn>& turns) {
  GameReplay replay;
  Position position = Position::Start();
  for (const RecordTurn& turn : turns) {
    IllegalTurn illegal;
    illegal.turn = turn.number;
    // Records that touch slot 0 or 65 are passed over, so a capture or promotion record may stand
    // before the move. For castling the king's record must come before the rook's, because the
    // first one found is judged as the move.
    const PieceRecord* main = nullptr;
    for (const PieceRecord& record : turn.records) {
      if (SquareOfRecord(record.from) != kNoSquare &&
          SquareOfRecord(record.to) != kNoSquare) {
        main = &record;
        break;
      }
    }
    if (main == nullptr) {
      illegal.fault = TurnFault::kNoMove;
      // A turn without records keeps the default colour, White.
      if (!turn.records.empty()) illegal.colour = turn.records[0].colour;
      replay.illegal = illegal;
      break;
    }
    illegal.from = main->from;
    illegal.to = main->to;
    illegal.colour = main->colour;
    if (main->colour != position.SideToMove()) {
      illegal.fault = TurnFault::kWrongSide;
      replay.illegal = illegal;
      break;
    }
    const Judgement judgement =
        Judge(position, SquareOfRecord(main->from), SquareOfRecord(main->to));
    if (judgement.verdict != Verdict::kLegal) {
      // The fault keeps its default, kIllegalMove, which is what makes the verdict count.
      illegal.verdict = judgement.verdict;
      replay.illegal = illegal;
      break;
    }
    Position next = position;
    next.Play(judgement.move);
    // Starts from the board before the move, so that the records and Play work on the same
    // position and their results can be compared square by square.
    Tables by_records = TablesOf(position);
    if (!ApplyRecords(by_records, turn.records) ||
        !SameBoard(by_records, TablesOf(next))) {
      illegal.fault = TurnFault::kRecordsDisagree;
      replay.illegal = illegal;
      break;
    }
    // Stores the board before the move but the status after it; OutcomeOf relies on this pairing.
    replay.moves.push_back(
        {turn.number, position, judgement.move, StatusOf(next)});
    position = next;
  }
  replay.final = position;
  return replay;
}

Outcome OutcomeOf(const GameReplay& replay) {
  if (replay.illegal || replay.moves.empty()) return Outcome::kOpen;
  const ReplayedMove& last = replay.moves.back();
  if (last.status == Status::kStalemate) return Outcome::kStalemate;
  if (last.status != Status::kMate) return Outcome::kOpen;
  // The side to move before the last move is the one that gave mate.
  return last.before.SideToMove() == Colour::kWhite ? Outcome::kWhiteWins
                                                    : Outcome::kBlackWins;
}

}  // namespace qx::chess
