#include "controller/game_record.h"

#include <cmath>
#include <string_view>

#include "common/number_text.h"
#include "controller/board_model.h"

namespace qx {

namespace {

// A value of the header as it was sent. Only whole values name an
// announcement or a side; a fraction (1.5 is neither White nor Black) or a
// value no int can hold gives 0: no announcement, no side.
int WholeValue(double value) {
  return value > -1e9 && value < 1e9 && value == std::floor(value)
             ? static_cast<int>(value)
             : 0;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The next item that is not empty; an empty line in the move list is no line.
std::string ReadNonEmptyItem(TextReader& reader) {
  std::string item;
  do {
    item = reader.ReadItem();
  } while (item.empty());
  return item;
}

std::string Square(int square) { return NumberTrimmed(square); }

void AppendBlockHeader(std::vector<std::string>& lines, const GameState& game,
                       const std::string& own_address, int sender_side) {
  lines.push_back(kDatFileBegin);
  lines.push_back(NumberLine(game.Announcement));
  lines.push_back(game.ShortMessage);
  lines.push_back(own_address);
  lines.push_back(NumberTrimmed(sender_side));
}

void WriteAll(TextOutput& out, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) out.WriteLine(line);
}

}  // namespace

int RecordSlot(std::string_view text) {
  // Checked before rounding, so huge values never reach an int conversion.
  const double value = ValueOf(text);
  if (!(value > -1.0 && value < 66.0)) return -1;
  const int slot = RoundIndex(value);
  return IsSlot(slot) ? slot : -1;
}

void ReadRecordHeader(TextReader& reader, GameState& game) {
  game.Announcement = WholeValue(reader.ReadNumber());
  game.ShortMessage = reader.ReadLine();
  game.OpponentAddress = reader.ReadLine();
  game.PlayerSide = WholeValue(reader.ReadNumber());
  if (game.PlayerSide == 1 || game.PlayerSide == 2) {
    game.PlayerSide = 3 - game.PlayerSide;
    SetUpStartPosition(game);
  }
}

void ReadMoveList(TextReader& reader, GameState& game) {
  while (!reader.AtEnd()) {
    const std::string line = reader.ReadItem();
    if (line.empty()) continue;
    if (StartsWith(line, "***")) return;
    if (line[0] == '#') {
      game.MoveLines.push_back(line);
      continue;
    }
    const std::string to_line = ReadNonEmptyItem(reader);
    // A from-line cut off by the end line is no record: the block ends
    // there, so the reply never carries an end line inside its move list.
    if (StartsWith(to_line, "***")) return;
    game.MoveLines.push_back(line);
    game.MoveLines.push_back(to_line);
    const bool black = StartsWith(line, "**");
    const int from = RecordSlot(std::string_view(line).substr(black ? 2 : 1));
    const int to = RecordSlot(to_line);
    ApplyFileRecord(game, black ? 2 : 1, from, to);
  }
}

int NextTurnNumber(const GameState& game) {
  int turns = 0;
  for (const std::string& line : game.MoveLines) {
    if (!line.empty() && line[0] == '#') ++turns;
  }
  return turns + 1;
}

std::vector<std::string> OpeningRecordLines(const GameState& game,
                                            const std::string& own_address) {
  std::vector<std::string> lines;
  AppendBlockHeader(lines, game, own_address, 1);
  lines.push_back("#1");
  lines.push_back("*" + Square(game.TurnMove.from));
  lines.push_back(Square(game.TurnMove.to));
  lines.push_back(kDatFileEnd);
  lines.push_back("");
  return lines;
}

void AppendTurnLines(std::vector<std::string>& lines, const GameState& game,
                     int turn) {
  const bool black = game.PlayerSide == 2;
  const std::string own_prefix = black ? "**" : "*";
  const std::string opponent_prefix = black ? "*" : "**";
  // Display squares become record squares on copies of the turn records.
  auto append = [&](const std::string& prefix, const Record& record) {
    lines.push_back(prefix +
                    Square(black ? MirrorSquare(record.from) : record.from));
    lines.push_back(Square(black ? MirrorSquare(record.to) : record.to));
  };

  lines.push_back("#" + NumberTrimmed(turn));
  if (game.TurnCapture.from != 0) append(opponent_prefix, game.TurnCapture);
  append(own_prefix, game.TurnMove);
  if (game.TurnExtraMove.from != 0) append(own_prefix, game.TurnExtraMove);
}

std::vector<std::string> ContinuingRecordLines(const GameState& game,
                                               const std::string& own_address) {
  std::vector<std::string> lines;
  AppendBlockHeader(lines, game, own_address, game.PlayerSide);
  lines.insert(lines.end(), game.MoveLines.begin(), game.MoveLines.end());
  AppendTurnLines(lines, game, NextTurnNumber(game));
  lines.push_back(kDatFileEnd);
  return lines;
}

void WriteOpeningRecord(TextOutput& out, const GameState& game,
                        const std::string& own_address) {
  WriteAll(out, OpeningRecordLines(game, own_address));
}

void WriteContinuingRecord(TextOutput& out, const GameState& game,
                           const std::string& own_address) {
  WriteAll(out, ContinuingRecordLines(game, own_address));
}

}  // namespace qx
