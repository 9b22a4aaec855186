// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/plans/planned_reply.h"

#include "chess/game_replay.h"
#include "chess/game_status.h"
#include "chess/san.h"
#include "chess/square_numbering.h"
#include "common/number_text.h"
#include "formats/block_writer.h"
#include "formats/turn_list.h"

namespace qx::post {
namespace {

// Answers a received game block from a plan. AnswerFromPlan replays the block's whole move list,
// checks that the last move was the sender's and was made from the plan's position, and looks up
// the branch for it. From the branch's answer it then builds the header, the records, the
// continued block and the remaining plan. `reply` is filled only on the way to kAnswered; the
// other verdicts return before touching it.
SlotRecord Slots(chess::Square from, chess::Square to) {
  return {chess::RecordOfSquare(from), chess::RecordOfSquare(to)};
}

// The records QUORAX writes for a move, in record squares: the piece taken
// (to the capture bin 0), the move, the castling rook or the queen from the
// promotion reserve 65.
TurnRecords RecordsOf(const chess::Position& position, chess::Move move) {
  TurnRecords records;
  const chess::Square from = move.from, to = move.to;
  if (move.kind == chess::MoveKind::kEnPassant) {
    // The pawn taken stands on the target's file but on the mover's rank: e5 to d6 takes on d5.
    // The target square is empty, so the PieceOn test below would miss this capture.
    const chess::Square taken =
        chess::MakeSquare(chess::FileOf(to), chess::RankOf(from));
    records.capture = {chess::RecordOfSquare(taken), 0};
  } else if (position.PieceOn(to) != chess::Piece::kNone) {
    records.capture = {chess::RecordOfSquare(to), 0};
  }
  records.move = Slots(from, to);
  if (move.kind == chess::MoveKind::kCastling) {
    // The rook stays on the king's rank. A king going from e1 to g1 moves to a higher file, so the
    // rook record is h1 to f1; towards c1 it is a1 to d1.
    const int rank = chess::RankOf(from);
    const bool king_side = chess::FileOf(to) > chess::FileOf(from);
    records.extra = Slots(chess::MakeSquare(king_side ? 7 : 0, rank),
                          chess::MakeSquare(king_side ? 5 : 3, rank));
  } else if (move.kind == chess::MoveKind::kPromotion) {
    records.extra = {65, chess::RecordOfSquare(to)};
  }
  return records;
}

// The announcement QUORAX writes for what the move gives: 1 check, 2 mate.
int AnnouncementOf(const chess::Position& position, chess::Move move) {
  switch (chess::StatusAfter(position, move)) {
    case chess::Status::kCheck:
      return 1;
    case chess::Status::kMate:
      return 2;
    default:
      return 0;
  }
}

}  // namespace

PlanVerdict AnswerFromPlan(const GameBlock& block, const GamePlan& plan,
                           const std::string& own_address,
                           PlannedReply& reply) {
  const chess::GameReplay replay =
      chess::ReplayGame(RecordTurns(block.move_lines));
  const int sender = block.header.colour;
  // The empty test must come before back() below, and the colour test leaves just 1 and 2, which
  // the two-way choices further down rely on.
  if (replay.illegal || replay.moves.empty() || (sender != 1 && sender != 2))
    return PlanVerdict::kNotThisGame;
  const chess::ReplayedMove& last = replay.moves.back();
  const chess::Colour sender_colour =
      sender == 1 ? chess::Colour::kWhite : chess::Colour::kBlack;
  // Compares the position before the last move, because the plan is kept for the moment when the
  // opponent is to move and its branches are keyed by that move.
  if (last.before.SideToMove() != sender_colour ||
      !SamePosition(last.before, plan.position))
    return PlanVerdict::kNotThisGame;
  const PlanBranch* branch = BranchFor(plan, last.move);
  if (branch == nullptr) return PlanVerdict::kNotForeseen;

  // The position after the sender's move. The answer is played from here, so its records,
  // announcement and move text must use this one and not last.before.
  const chess::Position& now = replay.final;
  BlockHeader header;
  header.announcement = AnnouncementOf(now, branch->answer);
  header.short_message = branch->message;
  header.address = own_address;
  // The reply goes out under the other colour: a block from side 1 is answered as side 2.
  header.colour = sender == 1 ? 2 : 1;
  reply.recipient = block.header.address;
  reply.subject =
      "Quorax 1.0 Datfile, Zug" + NumberText(NextTurnNumber(block.move_lines));
  reply.text = ContinuingBlockLines(header, block.move_lines,
                                    RecordsOf(now, branch->answer));
  reply.move_text = DescribeMove(now, branch->answer);
  reply.rest = AfterAnswer(plan, *branch);
  return PlanVerdict::kAnswered;
}

}  // namespace qx::post
