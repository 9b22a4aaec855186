// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/store/store_index.h"

#include <stdio.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/dos_file.h"
#include "platform/host_file.h"
#include "platform/host_install.h"
#include "platform/run_error.h"

namespace qx::post {
namespace {

// ReadStoreIndex takes only a file that opens with exactly this line. For another one it returns
// nullopt, and MailStore::Reconcile then decodes every mail file anew and has no record of mails
// only listed. The number has to change whenever the fields do.
constexpr std::string_view kFirstLine = "qxpost-index 4";
// Then one field per turn of a game mail's move list.
constexpr size_t kFields = 16;

// Empty parts are kept, so a field's position never shifts: "a", tab, tab, "b" gives three parts,
// and an empty text gives one empty part. The parts point into `text` and are valid only as long
// as its bytes are.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  while (true) {
    size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

// The whole text must be one number: an empty field, "12x" or a value too large for the type
// fails. `value` may already be changed then ("12x" leaves 12), so a caller must drop it on false.
template <typename Number>
bool ParseNumber(std::string_view text, Number& value) {
  auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// Split() makes one empty part of an empty field; skipping it gives an empty list back for a mail
// without ids.
std::vector<std::string> Ids(std::string_view text) {
  std::vector<std::string> ids;
  for (std::string_view id : Split(text, ' ')) {
    if (!id.empty()) ids.emplace_back(id);
  }
  return ids;
}

std::string JoinIds(const std::vector<std::string>& ids) {
  std::string text;
  for (const std::string& id : ids) text += (text.empty() ? "" : " ") + id;
  return text;
}

// A source names a path, which may hold any byte but NUL: tabs, line ends
// and the escape itself are written as "%" and two hex digits.
std::string EscapeSource(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    if (c == '%' || c == '\t' || c == '\n' || c == '\r') {
      // The high half of the byte comes first: a tab (9) becomes "%09" and the escape itself
      // "%25".
      const auto byte = static_cast<unsigned char>(c);
      escaped += '%';
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 15];
    } else {
      escaped += c;
    }
  }
  return escaped;
}

std::optional<std::string> UnescapeSource(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '%') {
      plain += text[at];
      continue;
    }
    unsigned byte = 0;
    // Both digits must lie within the text: in "ab%4" the escape is at 2 and 2 + 2 reaches the
    // size 4, so it is refused.
    if (at + 2 >= text.size()) return std::nullopt;
    auto [end, error] =
        std::from_chars(text.data() + at + 1, text.data() + at + 3, byte, 16);
    // from_chars stops at the first character that is no hex digit, so "%4g" would pass as 4
    // without the check of `end`.
    if (error != std::errc() || end != text.data() + at + 3)
      return std::nullopt;
    plain += static_cast<char>(byte);
    at += 2;
  }
  return plain;
}

// Turn texts hold no control characters (SummariseGame).
std::string Turns(const GameSummary& game) {
  // The tab goes before each turn, so a mail without turns adds nothing and its line ends with the
  // source field.
  std::string text;
  for (const std::string& turn : game.turns) text += '\t' + turn;
  return text;
}

// The letters are read back by the switch in EntryOfLine; a kind without a case here would come
// back as plain.
char KindLetter(MailKind kind) {
  switch (kind) {
    case MailKind::kGame:
      return 'g';
    case MailKind::kInvitation:
      return 'i';
    case MailKind::kPlain:
      break;
  }
  return 'p';
}

char SideLetter(Side side) {
  switch (side) {
    case Side::kWhite:
      return 'w';
    case Side::kBlack:
      return 'b';
    case Side::kNone:
      break;
  }
  return '-';
}

}  // namespace

// Decodes by position, in the order RecordOf writes. One bad field refuses the whole line.
std::optional<StoreEntry> EntryOfLine(std::string_view line) {
  std::vector<std::string_view> f = Split(line, '\t');
  // More fields than kFields are turns, fewer are an error. The two letter fields are checked for
  // length here because the switches below look only at their first character.
  if (f.size() < kFields || f[3].size() != 1 || f[5].size() != 1)
    return std::nullopt;
  StoreEntry entry;
  if (!ParseNumber(f[0], entry.id) || entry.id <= 0 ||
      !ParseNumber(f[1], entry.size) ||
      !ParseNumber(f[2], entry.headers.date_s) ||
      !ParseNumber(f[4], entry.game.turn) ||
      !ParseNumber(f[14], entry.unloaded_size) || entry.unloaded_size < 0) {
    return std::nullopt;
  }
  switch (f[3][0]) {
    case 'g':
      entry.kind = MailKind::kGame;
      break;
    case 'i':
      entry.kind = MailKind::kInvitation;
      break;
    case 'p':
      entry.kind = MailKind::kPlain;
      break;
    default:
      return std::nullopt;
  }
  switch (f[5][0]) {
    case 'w':
      entry.game.to_move = Side::kWhite;
      break;
    case 'b':
      entry.game.to_move = Side::kBlack;
      break;
    case '-':
      entry.game.to_move = Side::kNone;
      break;
    default:
      return std::nullopt;
  }
  entry.key = f[6];
  entry.headers.message_id = f[7];
  entry.headers.from_address = f[8];
  entry.headers.from_name = f[9];
  entry.headers.subject = f[10];
  entry.headers.in_reply_to = Ids(f[11]);
  entry.headers.references = Ids(f[12]);
  entry.game.address = f[13];
  std::optional<std::string> source = UnescapeSource(f[15]);
  if (!source) return std::nullopt;
  entry.source = std::move(*source);
  entry.game.turns.assign(f.begin() + kFields, f.end());
  // The turn number must match the turns that follow, so a line cut off within its move list is
  // refused: turn 12 with 11 turn fields gives nullopt.
  if (entry.game.turns.size() != static_cast<size_t>(entry.game.turn))
    return std::nullopt;
  // Mails are told apart by key; with empty keys the store would take different mails for one.
  if (entry.key.empty()) return std::nullopt;
  return entry;
}

// Id, listed flag and size stand beside the line so that the store can search and compare without
// decoding it. Only the source is escaped: a tab in another text would shift all fields after it.
// The order here is also relied on by EntryOfLine and by kKeyField in KeyOfLine.
StoreRecord RecordOf(const StoreEntry& e) {
  const MailHeaders& h = e.headers;
  // Header texts are free of control characters (CleanHeaderText).
  return {e.id, e.ListedOnly(), e.size,
          std::to_string(e.id) + '\t' + std::to_string(e.size) + '\t' +
              std::to_string(h.date_s) + '\t' + KindLetter(e.kind) + '\t' +
              std::to_string(e.game.turn) + '\t' + SideLetter(e.game.to_move) +
              '\t' + e.key + '\t' + h.message_id + '\t' + h.from_address +
              '\t' + h.from_name + '\t' + h.subject + '\t' +
              JoinIds(h.in_reply_to) + '\t' + JoinIds(h.references) + '\t' +
              e.game.address + '\t' + std::to_string(e.unloaded_size) + '\t' +
              EscapeSource(e.source) + Turns(e.game)};
}

// Steps over six tabs instead of decoding the entry, as the store asks for the key at every
// lookup. The result points into `line`, and is empty when the line has too few fields.
std::string_view KeyOfLine(std::string_view line) {
  constexpr int kKeyField = 6;
  for (int field = 0; field < kKeyField; ++field) {
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return {};
    line.remove_prefix(tab + 1);
  }
  return line.substr(0, line.find('\t'));
}

std::optional<std::vector<StoreRecord>> ReadStoreIndex(
    const std::string& host_path) {
  if (!HostFileExists(host_path)) return std::nullopt;
  // Line by line: the index of a big store is never held whole.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
      std::fopen(host_path.c_str(), "rbe"), &std::fclose);
  if (!file) return std::nullopt;
  std::vector<StoreRecord> records;
  // getline allocates this buffer, enlarges it as needed and reuses it for the next line, so each
  // record needs its own copy of the text. A bad line ends the loop rather than returning, so that
  // the buffer is still freed below.
  char* buffer = nullptr;
  size_t capacity = 0;
  bool first = true, good = true;
  for (ssize_t got;
       good && (got = ::getline(&buffer, &capacity, file.get())) >= 0;) {
    std::string_view line(buffer, static_cast<size_t>(got));
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    // A CR that belongs to a source path is written as "%0D", so this one can only be part of the
    // line end.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (first) {
      good = line == kFirstLine;
      first = false;
      continue;
    }
    if (line.empty()) continue;
    std::optional<StoreEntry> entry = EntryOfLine(line);
    // One unreadable line gives up the whole index, not just that entry.
    good = entry.has_value();
    if (good)
      records.push_back(
          {entry->id, entry->ListedOnly(), entry->size, std::string(line)});
  }
  std::free(buffer);
  // `first` is still true for an empty file. getline returns -1 at the end and on a read error
  // alike; ferror tells them apart, so a partly read index is not taken for a complete one.
  if (!good || first || std::ferror(file.get())) return std::nullopt;
  return records;
}

// Writes the lines as the records hold them, without encoding them again. An empty store still
// gets the first line, so it reads back as an empty list and not as nullopt.
void WriteStoreIndex(const std::string& host_path,
                     const std::vector<StoreRecord>& records) {
  TextOutput output(host_path, OutputMode::kReplace, Durability::kSynced,
                    FileAccess::kOwnerOnly);
  output.WriteLine(kFirstLine);
  for (const StoreRecord& record : records) output.WriteLine(record.line);
  output.Close();
}

}  // namespace qx::post
