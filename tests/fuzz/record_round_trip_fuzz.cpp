// A received block, answered with one move and read by the opponent: the
// opponent's move list is the received one plus the new turn, and the
// opponent's board is the sender's board turned round. The first two bytes
// are the move's display squares; the rest is the mail.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "controller/board_model.h"
#include "controller/game_record.h"
#include "controller/startup.h"
#include "platform/run_error.h"

namespace {

std::string Path(const char* name) {
  return "/tmp/qx_round_trip_fuzz." + std::to_string(::getpid()) + "." + name;
}

void Put(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// True when every entry reads back as the same single item.
bool ReadsBackUnchanged(const qx::GameState& game) {
  for (const std::string& line : game.MoveLines) {
    if (line.find_first_of(",\"\t\n\r") != std::string::npos) return false;
    if (line.front() == ' ' || line.back() == ' ') return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static const std::string mail = Path("mail.txt");
  static const std::string reply = Path("reply.txt");
  Put(mail, std::string(reinterpret_cast<const char*>(data) + 2, size - 2));
  qx::GameState sender;
  try {
    qx::TextReader reader(mail);
    if (!qx::FindDataBlock(reader)) return 0;
    qx::ReadRecordHeader(reader, sender);
    qx::ReadMoveList(reader, sender);
  } catch (const qx::RunError&) {
    return 0;
  }
  if ((sender.PlayerSide != 1 && sender.PlayerSide != 2) || !ReadsBackUnchanged(sender)) {
    return 0;
  }
  sender.TurnMove = {1 + data[0] % 64, 1 + data[1] % 64};
  sender.ShortMessage = "Gut";
  std::string text = "Absender: x@y\r\n\r\n";
  for (const std::string& line : qx::ContinuingRecordLines(sender, "x@y")) {
    text += line + "\r\n";
  }
  Put(reply, text);
  qx::ApplyRecord(sender.OwnPieces, sender.TurnMove.from, sender.TurnMove.to);

  qx::GameState receiver;
  qx::TextReader reader(reply);
  if (!qx::FindDataBlock(reader)) abort();
  qx::ReadRecordHeader(reader, receiver);
  qx::ReadMoveList(reader, receiver);
  if (receiver.PlayerSide != 3 - sender.PlayerSide) abort();
  if (receiver.OpponentAddress != "x@y" || receiver.ShortMessage != "Gut") abort();
  const size_t old_lines = sender.MoveLines.size();
  if (receiver.MoveLines.size() != old_lines + 3) abort();
  for (size_t i = 0; i < old_lines; ++i) {
    if (receiver.MoveLines[i] != sender.MoveLines[i]) abort();
  }
  for (int s = 1; s <= 64; ++s) {
    if (receiver.OwnPieces[s] != sender.OpponentPieces[qx::MirrorSquare(s)]) abort();
    if (receiver.OpponentPieces[s] != sender.OwnPieces[qx::MirrorSquare(s)]) abort();
  }
  return 0;
}
