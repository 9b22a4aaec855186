// SPDX-License-Identifier: GPL-3.0-or-later
// A received block, answered with one move and read by the opponent: the
// opponent's move list is the received one plus the new turn, and the
// opponent's board is the sender's board turned round, whatever the received
// move list holds. The first two bytes are the move's display squares; the
// rest is the mail.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "controller/board_model.h"
#include "controller/game_record.h"
#include "platform/run_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  qx::GameState sender;
  try {
    qx::TextReader reader = qx::TextReader::FromBytes(
        std::string_view(reinterpret_cast<const char*>(data) + 2, size - 2));
    if (!qx::FindDataBlock(reader)) return 0;
    qx::ReadRecordHeader(reader, sender);
    qx::ReadMoveList(reader, sender);
  } catch (const qx::RunError&) {
    return 0;
  }
  if (sender.PlayerSide != 1 && sender.PlayerSide != 2) return 0;
  sender.TurnMove = {1 + data[0] % 64, 1 + data[1] % 64};
  sender.ShortMessage = "Gut";
  std::string text = "Absender: x@y\r\n\r\n";
  for (const std::string& line : qx::ContinuingRecordLines(sender, "x@y")) {
    text += line + "\r\n";
  }
  // Every CR of the reply ends a line: a reader that ends lines at a lone CR
  // reads the same lines.
  for (size_t at = text.find('\r'); at != std::string::npos;
       at = text.find('\r', at + 1)) {
    if (at + 1 == text.size() || text[at + 1] != '\n') abort();
  }
  qx::ApplyRecord(sender.OwnPieces, sender.TurnMove.from, sender.TurnMove.to);

  qx::GameState receiver;
  qx::TextReader reader = qx::TextReader::FromBytes(text);
  if (!qx::FindDataBlock(reader)) abort();
  qx::ReadRecordHeader(reader, receiver);
  qx::ReadMoveList(reader, receiver);
  if (receiver.PlayerSide != 3 - sender.PlayerSide) abort();
  if (receiver.OpponentAddress != "x@y" || receiver.ShortMessage != "Gut")
    abort();
  const size_t old_lines = sender.MoveLines.size();
  if (receiver.MoveLines.size() != old_lines + 3) abort();
  for (size_t i = 0; i < old_lines; ++i) {
    if (receiver.MoveLines[i] != sender.MoveLines[i]) abort();
  }
  for (int s = 1; s <= 64; ++s) {
    if (receiver.OwnPieces[s] != sender.OpponentPieces[qx::MirrorSquare(s)])
      abort();
    if (receiver.OpponentPieces[s] != sender.OwnPieces[qx::MirrorSquare(s)])
      abort();
  }
  return 0;
}
