// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/game_block.h"

#include <algorithm>
#include <cmath>

#include "common/number_text.h"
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
void CheckRoom(const LineList& lines, size_t count) {
  if (lines.size() + count > kMaxMoveLines)
    throw RunError(ErrorNo::kOutOfMemory);
}

}  // namespace

bool FindDataBlock(TextReader& reader) {
  return reader.FindLine(kDatFileBegin);
}

void ReadBlockHeader(TextReader& reader, BlockHeader& header) {
  header.announcement = WholeOrZero(reader.ReadNumber());
  header.short_message = reader.ReadLine();
  header.address = reader.ReadLine();
  header.colour = WholeOrZero(reader.ReadNumber());
}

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
  const bool black = from_line.starts_with("**");
  const size_t prefix = std::min<size_t>(black ? 2 : 1, from_line.size());
  return FileRecord{black ? Side::kBlack : Side::kWhite,
                    RecordSlot(from_line.substr(prefix)), RecordSlot(to_line)};
}

void ReadMoveLines(TextReader& reader, LineList& lines,
                   const RecordSink& on_record, CutFromLine cut) {
  // Room for what the rest of the text can fill: every line takes at least
  // one character and its end.
  const size_t held = reader.BytesHeld();
  lines.reserve(lines.size() + std::min(held / 2 + 1, kMaxMoveLines), held);
  MoveListLines items(reader);
  std::string_view line;
  while (items.Next(line)) {
    if (line.starts_with("***")) return;
    if (line[0] == '#') {
      CheckRoom(lines, 1);
      lines.push_back(line);
      continue;
    }
    // Kept at once, as the next line may take its place; taken back when
    // it is no record.
    lines.push_back(line);
    const std::string_view to_line = items.Required();
    // A from-line cut off by the end line is no record: the block ends
    // there, so the reply never carries an end line inside its move list.
    if (to_line.starts_with("***")) {
      if (cut == CutFromLine::kDropped) lines.pop_back();
      return;
    }
    CheckRoom(lines, 1);  // with the from-line kept, room for the pair
    const FileRecord record = ParseRecord(lines.back(), to_line);
    lines.push_back(to_line);
    if (on_record) on_record(record);
  }
}

std::optional<GameBlock> ReadGameBlock(std::string_view text) {
  TextReader reader = TextReader::FromBytes(text);
  if (!FindDataBlock(reader)) return std::nullopt;
  GameBlock block;
  ReadBlockHeader(reader, block.header);
  ReadMoveLines(reader, block.move_lines);
  return block;
}

std::string TextOfLines(const std::vector<std::string>& lines) {
  size_t size = 0;
  for (const std::string& line : lines) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (const std::string& line : lines) text.append(line).append("\r\n");
  return text;
}

}  // namespace qx
