// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/text_reader.h"

#include <array>
#include <cstring>

#include "common/number_text.h"
#include "platform/run_error.h"

namespace qx {

namespace {

// The characters at which a run of text stops; '\n' stands for a line end,
// CR LF or LF.
struct StopSet {
  std::array<bool, 256> stops{};
  bool at_line_end = false;
};

constexpr StopSet Stops(std::string_view chars) {
  StopSet set;
  for (const char ch : chars) {
    set.stops[static_cast<unsigned char>(ch)] = true;
    if (ch == '\n') set.at_line_end = true;
  }
  // A CR may start a line end: looked at on its own.
  set.stops['\r'] = true;
  return set;
}

constexpr StopSet kItemEnd = Stops(",\n");
constexpr StopSet kNumberEnd = Stops(" \t,\n");
constexpr StopSet kLineEnd = Stops("\n");
constexpr StopSet kQuoteEnd = Stops("\"");

// Appends the characters up to the first stop (not taken) or the end of the
// text to `out`, as Get() would deliver them one by one: a line end inside
// the run as '\n', a lone CR as itself. Works on whole buffered stretches.
void TakeUntil(TextInput& input, const StopSet& set, std::string& out) {
  for (;;) {
    const std::string_view held = input.Buffered();
    size_t at = 0;
    while (at < held.size() && !set.stops[static_cast<unsigned char>(held[at])])
      ++at;
    out.append(held.data(), at);
    if (at == held.size()) {
      if (at == 0) return;  // the end of the text
      input.Skip(at);
      continue;
    }
    if (held[at] != '\r') {
      input.Skip(at);  // a stop; a bare LF is a line end
      return;
    }
    if (at + 1 == held.size()) {
      // The CR ends what is held: Peek() sees past it once it is first.
      input.Skip(at);
      const char ch = input.Peek();
      if (set.stops[static_cast<unsigned char>(ch)] && ch != '\r') return;
      out += input.Get();
      continue;
    }
    if (held[at + 1] != '\n') {
      out += '\r';  // a lone CR is a character
      input.Skip(at + 1);
      continue;
    }
    if (set.at_line_end) {
      input.Skip(at);
      return;
    }
    out += '\n';
    input.Skip(at + 2);
  }
}

bool Holds(std::string_view text, std::string_view part) {
  return ::memmem(text.data(), text.size(), part.data(), part.size()) !=
         nullptr;
}

}  // namespace

TextReader::TextReader(std::string_view dos_path) : input_(dos_path) {}

TextReader TextReader::FromBytes(std::string_view bytes) {
  return TextReader(TextInput::FromBytes(bytes));
}

TextReader TextReader::ReadWhole(std::string_view dos_path) {
  return TextReader(TextInput::ReadWhole(dos_path));
}

void TextReader::Rewind() { input_.Rewind(); }

std::string_view TextReader::ReadPlainItem() {
  // Only where consuming moves no bytes: a view stays valid.
  if (!input_.HoldsRest()) return {};
  const std::string_view held = input_.Buffered();
  if (held.empty() || held[0] == ' ' || held[0] == '\t' || held[0] == '"')
    return {};
  size_t at = 0;
  while (at < held.size() &&
         !kItemEnd.stops[static_cast<unsigned char>(held[at])])
    ++at;
  if (at == 0 || at == held.size() || held[at - 1] == ' ') return {};
  size_t end_length = 1;  // a comma or LF
  if (held[at] == '\r') {
    // CR LF ends it; a lone CR is part of an item, left to ReadItem().
    if (at + 1 == held.size() || held[at + 1] != '\n') return {};
    end_length = 2;
  }
  input_.Skip(at + end_length);
  return held.substr(0, at);
}

void TextReader::SkipBlanks() {
  // Blanks and tabs are never part of a line end: skipped as bytes.
  for (;;) {
    const std::string_view held = input_.Buffered();
    size_t at = 0;
    while (at < held.size() && (held[at] == ' ' || held[at] == '\t')) ++at;
    if (at == 0) return;
    input_.Skip(at);
    if (at < held.size()) return;
  }
}

void TextReader::SkipSeparator() {
  SkipBlanks();
  if (!input_.AtEnd() && (input_.Peek() == ',' || input_.Peek() == '\n'))
    input_.Get();
}

std::string TextReader::ReadItem() {
  if (input_.AtEnd()) throw RunError(ErrorNo::kInputPastEnd);
  SkipBlanks();

  if (!input_.AtEnd() && input_.Peek() == '"') {
    input_.Get();
    std::string item = ReadQuoted();
    SkipSeparator();  // blanks after the quote belong to no item
    return item;
  }
  std::string item;
  TakeUntil(input_, kItemEnd, item);
  if (!input_.AtEnd()) input_.Get();  // the comma or the line end
  size_t end = item.find_last_not_of(' ');
  item.erase(end == std::string::npos ? 0 : end + 1);
  return item;
}

double TextReader::ReadNumber() {
  auto skippable = [](char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n';
  };
  while (!input_.AtEnd() && skippable(input_.Peek())) input_.Get();
  if (input_.AtEnd()) throw RunError(ErrorNo::kInputPastEnd);

  std::string item;
  if (input_.Peek() == '"') {
    input_.Get();
    item = ReadQuoted();
  } else {
    TakeUntil(input_, kNumberEnd, item);
  }
  SkipSeparator();
  return ValueOf(item);
}

std::string TextReader::ReadQuoted() {
  std::string item;
  TakeUntil(input_, kQuoteEnd, item);
  if (!input_.AtEnd()) input_.Get();  // closing quote
  return item;
}

std::string TextReader::ReadLine() {
  if (input_.AtEnd()) throw RunError(ErrorNo::kInputPastEnd);
  std::string line;
  TakeUntil(input_, kLineEnd, line);
  if (!input_.AtEnd()) input_.Get();
  return line;
}

bool TextReader::FindItem(std::string_view item) {
  // An item is a run of the text as it stands (a quoted one with its line
  // ends folded): one without line ends that is nowhere in the rest of the
  // text cannot come.
  if (!input_.AtEnd() && input_.HoldsRest() && !item.empty() &&
      item.find('\n') == std::string_view::npos &&
      !Holds(input_.Buffered(), item)) {
    input_.Skip(input_.Buffered().size());
    return false;
  }
  do {
    if (ReadItem() == item) return true;
  } while (!AtEnd());
  return false;
}

bool TextReader::FindLine(std::string_view line) {
  while (!AtEnd()) {
    if (ReadLine() == line) return true;
  }
  return false;
}

}  // namespace qx
