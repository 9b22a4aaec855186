// SPDX-License-Identifier: GPL-3.0-or-later
// The replay file "CHESSTMP.$$$": the move list of the game with the user's
// unsent move, written at the start of a replay and read item by item.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/text_reader.h"
#include "controller/game_state.h"

namespace qx {

inline constexpr const char* kReplayFileName = "CHESSTMP.$$$";

// The lines of the replay file: MoveLines up to the first empty entry, then,
// when MoveMade is kMade, the user's turn as the continuing writer adds it
// ("#" + n, capture, move, second record; record squares). The turn records
// are not changed.
std::vector<std::string> ReplayFileLines(const GameState& game);

// The file in a directory of its own that lives as long as this object, so
// that two runs never share it and the current directory is never written.
class ReplayFile {
 public:
  ReplayFile();
  ~ReplayFile();
  ReplayFile(const ReplayFile&) = delete;
  ReplayFile& operator=(const ReplayFile&) = delete;

  // Creates or replaces the file with the lines, closed.
  void Write(const std::vector<std::string>& lines);
  // (Re)opens the file for reading at its start.
  void OpenAtStart();
  void Close();
  // Closes and deletes the file; the directory goes with this object.
  void Delete();

  // True when the read position is at the end (or the file is closed).
  bool AtEnd() const;
  // The next item that is not empty (an empty line is no line of the move
  // list, as for the mail reader); false at the end.
  bool Next(std::string& item);

  const std::string& path() const { return path_; }

 private:
  std::string dir_;
  std::string path_;
  std::optional<TextReader> reader_;
};

}  // namespace qx
