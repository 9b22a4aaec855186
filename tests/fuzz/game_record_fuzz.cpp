// SPDX-License-Identifier: GPL-3.0-or-later
// The DatFile reader on arbitrary mail text: never crashes, never indexes
// outside the tables, every entry of the move list is one line of the record
// form, and the reply block carries every line it read.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "controller/game_record.h"
#include "platform/run_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qx::GameState game;
  try {
    qx::TextReader reader = qx::TextReader::FromBytes(
        std::string_view(reinterpret_cast<const char*>(data), size));
    if (!qx::FindDataBlock(reader)) return 0;
    qx::ReadRecordHeader(reader, game);
    qx::ReadMoveList(reader, game);
  } catch (const qx::RunError& error) {
    if (error.number() != qx::ErrorNo::kInputPastEnd) abort();
    return 0;
  }
  for (int slot = 0; slot <= 65; ++slot) {
    const bool known = game.PlayerSide == 1 || game.PlayerSide == 2;
    if (!known && (game.OwnPieces[slot] || game.OpponentPieces[slot])) abort();
  }
  for (const std::string_view line : game.MoveLines) {
    if (line.empty() || line.find_first_of("\r\n,") != std::string_view::npos)
      abort();
    if (line.front() == ' ' || line.front() == '\t' || line.front() == '"')
      abort();
    if (line.back() == ' ' || line.starts_with("***")) abort();
  }
  game.TurnMove = {52, 36};
  const auto reply = qx::ContinuingRecordLines(game, "fuzz@example.de");
  if (reply.size() < game.MoveLines.size() + 9) abort();
  return 0;
}
