#include "controller/replay_file.h"

#include "common/number_text.h"
#include "controller/board_model.h"
#include "platform/dos_file.h"

namespace qx {

namespace {

std::string RecordLine(const std::string& prefix, int square, bool mirrored) {
  return prefix + NumberTrimmed(mirrored ? MirrorSquare(square) : square);
}

void AppendRecord(std::vector<std::string>& lines, const std::string& prefix,
                  const Record& record, bool mirrored) {
  lines.push_back(RecordLine(prefix, record.from, mirrored));
  lines.push_back(RecordLine("", record.to, mirrored));
}

}  // namespace

std::vector<std::string> ReplayFileLines(const GameState& game) {
  std::vector<std::string> lines;
  int turns = 0;
  for (const std::string& line : game.MoveLines) {
    if (line.empty()) break;
    if (line[0] == '#') ++turns;
    lines.push_back(line);
  }
  if (game.MoveMade != 1) return lines;

  const bool black = game.PlayerSide == 2;
  const std::string own_prefix = black ? "**" : "*";
  const std::string opponent_prefix = black ? "*" : "**";
  lines.push_back("#" + NumberTrimmed(turns + 1));
  if (game.TurnCapture.from != 0) {
    AppendRecord(lines, opponent_prefix, game.TurnCapture, black);
  }
  AppendRecord(lines, own_prefix, game.TurnMove, black);
  if (game.TurnExtraMove.from != 0) {
    AppendRecord(lines, own_prefix, game.TurnExtraMove, black);
  }
  return lines;
}

ReplayFile::ReplayFile()
    : dir_(MakePrivateTempDir()), path_(dir_ + "/" + kReplayFileName) {}

ReplayFile::~ReplayFile() {
  reader_.reset();
  RemovePrivateTempDir(dir_);
}

void ReplayFile::Write(const std::vector<std::string>& lines) {
  reader_.reset();
  TextOutput out(path_);
  for (const std::string& line : lines) out.WriteLine(line);
  out.Close();
}

void ReplayFile::OpenAtStart() { reader_.emplace(path_); }

void ReplayFile::Close() { reader_.reset(); }

void ReplayFile::Delete() {
  reader_.reset();
  DeleteDosFile(path_);
}

bool ReplayFile::AtEnd() const { return !reader_ || reader_->AtEnd(); }

bool ReplayFile::Next(std::string& item) {
  do {
    if (AtEnd()) return false;
    item = reader_->ReadItem();
  } while (item.empty());
  return true;
}

}  // namespace qx
