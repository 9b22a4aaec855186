// The DatFile reader on arbitrary mail text: never crashes, never indexes
// outside the tables, and the reply block carries every line it read.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "controller/game_record.h"
#include "controller/startup.h"
#include "platform/run_error.h"

namespace {

const std::string& MailPath() {
  static const std::string path =
      "/tmp/qx_game_record_fuzz." + std::to_string(::getpid()) + ".txt";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream out(MailPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), size);
  }
  qx::GameState game;
  try {
    qx::TextReader reader(MailPath());
    if (!qx::FindDataBlock(reader)) return 0;
    qx::ReadRecordHeader(reader, game);
    qx::ReadMoveList(reader, game);
  } catch (const qx::RunError&) {
    return 0;
  }
  for (int slot = 0; slot <= 65; ++slot) {
    const bool known = game.PlayerSide == 1 || game.PlayerSide == 2;
    if (!known && (game.OwnPieces[slot] || game.OpponentPieces[slot])) abort();
  }
  for (const std::string& line : game.MoveLines) {
    if (line.empty()) abort();
  }
  game.TurnMove = {52, 36};
  const auto reply = qx::ContinuingRecordLines(game, "fuzz@example.de");
  if (reply.size() < game.MoveLines.size() + 9) abort();
  return 0;
}
