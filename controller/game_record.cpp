// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/game_record.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "common/number_text.h"
#include "controller/board_model.h"
#include "platform/run_error.h"

namespace qx {

namespace {

// A value of the header as it was sent. Only whole values name an
// announcement or a side; a fraction (1.5 is neither White nor Black) or a
// value no int can hold gives 0: no announcement, no side.
int WholeOrZero(double value) {
  return value > -1e9 && value < 1e9 && value == std::floor(value)
             ? static_cast<int>(value)
             : 0;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.starts_with(prefix);
}

// The items of the move list as lines of the record form. A quoted item may
// hold line ends and commas, and any item a lone CR, which the item reader
// keeps but a reader that ends lines at CR does not; copied as it is, it
// would put bare line ends, or a part the peer's reader takes for the end
// line, into the reply. So every item is cut at its LFs, CRs and commas,
// each part is trimmed as the item reader trims, and empty parts are dropped
// (an empty line is no line of the move list): each line, written and read
// again, is itself, whatever the peer takes for a line end.
class MoveListLines {
 public:
  explicit MoveListLines(TextReader& reader) : reader_(reader) {}

  // The next line; false at the end of the file. The line is a view, valid
  // until the next call.
  bool Next(std::string_view& line) {
    while (next_ == parts_.size()) {
      if (reader_.AtEnd()) return false;
      // The common case, an item that is one line already, is not copied.
      line = reader_.ReadPlainItem();
      if (!line.empty()) return true;
      item_ = reader_.ReadItem();
      if (IsOneLine(item_)) {
        line = item_;
        return true;
      }
      Split(item_);
    }
    line = parts_[next_++];
    return true;
  }
  // The next line; past the end: 62.
  std::string_view Required() {
    std::string_view line;
    if (!Next(line)) throw RunError(ErrorNo::kInputPastEnd);
    return line;
  }

 private:
  // True when Split() would give the item itself as its only part.
  static bool IsOneLine(std::string_view item) {
    if (item.empty() || item.front() == ' ' || item.front() == '\t' ||
        item.back() == ' ')
      return false;
    for (const char ch : item) {
      if (ch == '\n' || ch == '\r' || ch == ',') return false;
    }
    return true;
  }

  void Split(const std::string& item) {
    parts_.clear();
    next_ = 0;
    size_t start = 0;
    while (start <= item.size()) {
      size_t end = item.find_first_of("\r\n,", start);
      if (end == std::string::npos) end = item.size();
      // A quote inside an unquoted item is a character of it; at the start
      // of a line of its own the peer would take it for an opening quote.
      const size_t first = item.find_first_not_of(" \t\"", start);
      if (first < end) {
        const size_t last = item.find_last_not_of(' ', end - 1);
        parts_.push_back(item.substr(first, last + 1 - first));
      }
      start = end + 1;
    }
  }

  TextReader& reader_;
  std::string item_;
  std::vector<std::string> parts_;
  size_t next_ = 0;
};

// A move list longer than any game (even a hostile mail's 60,000 turns fit
// many times) is refused instead of filling memory with tiny lines.
constexpr size_t kMaxMoveLines = 2'000'000;

// Throws RunError 7 when `count` more lines would pass the limit.
void CheckRoom(const GameState& game, size_t count) {
  if (game.MoveLines.size() + count > kMaxMoveLines)
    throw RunError(ErrorNo::kOutOfMemory);
}

std::string Square(int square) { return NumberTrimmed(square); }

void AppendBlockHeader(std::vector<std::string>& lines, const GameState& game,
                       const std::string& own_address, int sender_side) {
  lines.push_back(kDatFileBegin);
  lines.push_back(NumberLine(AnnouncementNumber(game.Announcement)));
  lines.push_back(game.ShortMessage);
  lines.push_back(own_address);
  lines.push_back(NumberTrimmed(sender_side));
}

}  // namespace

int RecordSlot(std::string_view text) {
  // One or two digits, nearly every record, name the slot as they stand.
  auto digit = [](char ch) { return ch >= '0' && ch <= '9'; };
  if (text.size() == 1 && digit(text[0])) return text[0] - '0';
  if (text.size() == 2 && digit(text[0]) && digit(text[1])) {
    const int slot = (text[0] - '0') * 10 + (text[1] - '0');
    return IsSlot(slot) ? slot : -1;
  }
  // Checked before rounding, so huge values never reach an int conversion.
  const double value = ValueOf(text);
  if (!(value > -1.0 && value < 66.0)) return -1;
  const int slot = RoundIndex(value);
  return IsSlot(slot) ? slot : -1;
}

FileRecord ParseRecord(std::string_view from_line, std::string_view to_line) {
  const bool black = StartsWith(from_line, "**");
  const size_t prefix = std::min<size_t>(black ? 2 : 1, from_line.size());
  return FileRecord{black ? kBlackSide : kWhiteSide,
                    RecordSlot(from_line.substr(prefix)), RecordSlot(to_line)};
}

void ReadRecordHeader(TextReader& reader, GameState& game) {
  game.Announcement = AnnouncementOfNumber(WholeOrZero(reader.ReadNumber()));
  game.ShortMessage = reader.ReadLine();
  game.OpponentAddress = reader.ReadLine();
  game.PlayerSide = WholeOrZero(reader.ReadNumber());
  if (game.PlayerSide == kWhiteSide || game.PlayerSide == kBlackSide) {
    game.PlayerSide = kWhiteSide + kBlackSide - game.PlayerSide;
    SetUpStartPosition(game);
  }
}

void ReadMoveList(TextReader& reader, GameState& game) {
  // Room for what the rest of the text can fill: every line takes at least
  // one character and its end.
  const size_t held = reader.BytesHeld();
  game.MoveLines.reserve(
      game.MoveLines.size() + std::min(held / 2 + 1, kMaxMoveLines), held);
  MoveListLines lines(reader);
  std::string_view line;
  while (lines.Next(line)) {
    if (StartsWith(line, "***")) return;
    if (line[0] == '#') {
      CheckRoom(game, 1);
      game.MoveLines.push_back(line);
      continue;
    }
    // Kept at once, as the next line may take its place; taken back when
    // it is no record.
    game.MoveLines.push_back(line);
    const std::string_view to_line = lines.Required();
    // A from-line cut off by the end line is no record: the block ends
    // there, so the reply never carries an end line inside its move list.
    if (StartsWith(to_line, "***")) {
      game.MoveLines.pop_back();
      return;
    }
    CheckRoom(game, 1);  // with the from-line kept, room for the pair
    const FileRecord record = ParseRecord(game.MoveLines.back(), to_line);
    game.MoveLines.push_back(to_line);
    ApplyFileRecord(game, record.colour, record.from, record.to);
  }
}

int NextTurnNumber(const GameState& game) {
  int turns = 0;
  for (const std::string_view line : game.MoveLines) {
    if (!line.empty() && line[0] == '#') ++turns;
  }
  return turns + 1;
}

std::vector<std::string> OpeningRecordLines(const GameState& game,
                                            const std::string& own_address) {
  std::vector<std::string> lines;
  AppendBlockHeader(lines, game, own_address, kWhiteSide);
  lines.push_back("#1");
  lines.push_back("*" + Square(game.TurnMove.from));
  lines.push_back(Square(game.TurnMove.to));
  lines.push_back(kDatFileEnd);
  lines.push_back("");
  return lines;
}

void AppendTurnLines(std::vector<std::string>& lines, const GameState& game,
                     int turn) {
  const bool black = game.PlayerSide == kBlackSide;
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
  lines.reserve(lines.size() + game.MoveLines.size() + 8);
  for (const std::string_view line : game.MoveLines) lines.emplace_back(line);
  AppendTurnLines(lines, game, NextTurnNumber(game));
  lines.push_back(kDatFileEnd);
  return lines;
}

}  // namespace qx
