// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary positions and squares for CheckMove: it answers 0 or 1, never
// touches the opponent's table, changes the user's only by a castling, and
// does what the verdict judged beforehand on the same position says.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "controller/move_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 + 128) return 0;
  qx::RecordingCompanions companions;
  qx::Controller run;
  run.companions = &companions;
  // Signed on purpose: squares below 0 are inputs too.
  // NOLINTBEGIN(bugprone-signed-char-misuse)
  const int from = static_cast<int8_t>(data[0]);
  const int to = static_cast<int8_t>(data[1]);
  // NOLINTEND(bugprone-signed-char-misuse)
  for (int s = 1; s <= 64; ++s) {
    run.game.OwnPieces[s] = data[1 + s] % 8;
    run.game.OpponentPieces[s] = data[65 + s] % 8;
  }
  qx::GameState before = run.game;
  before.OwnPieces[qx::kPromotionReserve] = qx::kQueen;
  before.OpponentPieces[qx::kPromotionReserve] = qx::kQueen;

  const qx::MoveVerdict verdict = qx::JudgeMove(run.game, from, to);
  const int valid = qx::CheckMove(run, from, to);
  if (valid != (verdict.allowed ? 1 : 0)) abort();
  if (verdict.taken && run.game.TurnCapture != qx::Record{*verdict.taken, 0})
    abort();
  if (!verdict.taken && run.game.TurnCapture != before.TurnCapture) abort();
  if (valid != 0 && valid != 1) abort();
  if (run.game.OpponentPieces != before.OpponentPieces) abort();
  const bool castled = !companions.commands.empty();
  if (castled != (run.game.TurnExtraMove != before.TurnExtraMove)) abort();
  if (!castled && run.game.OwnPieces != before.OwnPieces) abort();
  if (castled && (valid != 1 || companions.commands.size() != 2)) abort();
  return 0;
}
