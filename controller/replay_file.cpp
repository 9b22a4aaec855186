// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/replay_file.h"

#include "controller/game_record.h"
#include "platform/dos_file.h"

namespace qx {

// Builds the lines of a replay and keeps them in a file in a private directory, to be read item by
// item. Write comes first, then OpenAtStart, then Next until it returns false; a reader exists
// only while the file is open.
std::vector<std::string> ReplayFileLines(const GameState& game) {
  std::vector<std::string> lines;
  int turns = 0;
  for (const std::string_view line : game.MoveLines) {
    if (line.empty()) break;
    if (line[0] == '#') ++turns;
    lines.emplace_back(line);
  }
  // With three "#" lines copied, the unsent move becomes turn 4.
  if (game.MoveMade == MoveMade::kMade) AppendTurnLines(lines, game, turns + 1);
  return lines;
}

ReplayFile::ReplayFile()
    : dir_(MakePrivateTempDir()), path_(dir_ + "/" + kReplayFileName) {}

ReplayFile::~ReplayFile() {
  // The reader is closed before the directory that holds its file is removed.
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
