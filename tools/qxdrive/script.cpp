// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/qxdrive/script.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "platform/machine_state.h"
#include "tools/qxdrive/key_names.h"

namespace qx {
namespace {

// The longest sleep-virtual: one day, once round the clock.
constexpr double kLongestSleep = 86400;

// Selects the test in Misfit. A kind added here needs a case there, or each word given for it is
// refused as "unknown kind".
enum class ArgKind { kAny, kInt, kNumber, kButton, kMode, kKey };

// What one argument must be; numbers also lie in [min, max].
struct ArgShape {
  // The default accepts any word, so entries of CommandShape::leading that the table leaves out
  // check nothing.
  ArgKind kind = ArgKind::kAny;
  double min = 0;
  double max = 0;
};

constexpr ArgShape kFree{};
constexpr ArgShape kKeyName{ArgKind::kKey};
constexpr ArgShape kButtonName{ArgKind::kButton};
constexpr ArgShape kModeName{ArgKind::kMode};
constexpr ArgShape kAnyInt{ArgKind::kInt, INT_MIN, INT_MAX};
// Text rows and columns count from 1, pixels from 0, so only the pixel limits are one less than
// the screen size.
constexpr ArgShape kRow{ArgKind::kInt, 1, kTextRows};
constexpr ArgShape kColumn{ArgKind::kInt, 1, kTextColumns};
constexpr ArgShape kPixelX{ArgKind::kInt, 0, kScreenWidth - 1};
constexpr ArgShape kPixelY{ArgKind::kInt, 0, kScreenHeight - 1};
constexpr ArgShape kColour{ArgKind::kInt, 0, 255};
constexpr ArgShape kCount{ArgKind::kInt, 0, INT_MAX};
constexpr ArgShape kExitCode{ArgKind::kInt, 0, 255};
constexpr ArgShape kSeconds{ArgKind::kNumber, 0, kLongestSleep};

// ParseScript checks the number of arguments first, then each argument against its shape.
struct CommandShape {
  std::string_view name;
  int min_args;
  int max_args;  // -1: unlimited
  // The leading arguments one by one; every further one must be `rest`.
  std::array<ArgShape, 3> leading;
  ArgShape rest;
};

// "key" names its shape four times because leading covers the first three arguments and rest those
// from the fourth on. "shot" and the file commands leave leading empty, which admits any word.
// "expect-text" needs at least three arguments: row, column and one word of text.
constexpr CommandShape kCommands[] = {
    {"run", 1, -1, {}, kFree},
    {"key", 1, -1, {kKeyName, kKeyName, kKeyName}, kKeyName},
    {"type", 0, -1, {}, kFree},
    {"mouse", 2, 2, {kAnyInt, kAnyInt}, kFree},
    {"press", 1, 1, {kButtonName}, kFree},
    {"release", 1, 1, {kButtonName}, kFree},
    {"click", 1, 1, {kButtonName}, kFree},
    {"feed-click", 1, 1, {kButtonName}, kFree},
    {"wait", 0, 0, {}, kFree},
    {"wait-poll", 0, 0, {}, kFree},
    {"time-key", 1, 1, {kKeyName}, kFree},
    {"expect-text", 3, -1, {kRow, kColumn, kFree}, kFree},
    {"wait-text", 3, -1, {kRow, kColumn, kFree}, kFree},
    {"expect-pixel", 3, 3, {kPixelX, kPixelY, kColour}, kFree},
    {"expect-beeps", 1, 1, {kCount}, kFree},
    {"expect-mode", 1, 1, {kModeName}, kFree},
    {"shot", 1, 1, {}, kFree},
    {"expect-same-as", 1, 1, {}, kFree},
    {"expect-exit", 1, 1, {kExitCode}, kFree},
    {"expect-file", 1, 1, {}, kFree},
    {"expect-no-file", 1, 1, {}, kFree},
    {"sleep-virtual", 1, 1, {kSeconds}, kFree},
};

// The value of a whole decimal number ("-12", "+7"), nullopt when the word
// is not one or lies beyond the range of long long.
std::optional<long long> WholeNumber(const std::string& word) {
  // strtoll would skip leading blanks by itself; a quoted word such as " 5" can begin with one and
  // is refused here.
  if (word.empty() || word[0] == ' ' || word[0] == '\t') return std::nullopt;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would make a
  // good number fail.
  errno = 0;
  const long long value = std::strtoll(word.c_str(), &end, 10);
  // "12a" stops at the a, and a word without digits leaves end at its start.
  if (*end != '\0' || end == word.c_str() || errno == ERANGE)
    return std::nullopt;
  return value;
}

// A finite decimal number ("0.5", "2"), nullopt otherwise.
std::optional<double> DecimalNumber(const std::string& word) {
  if (word.empty() || word[0] == ' ' || word[0] == '\t') return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(word.c_str(), &end);
  // strtod also reads "inf" and "nan" and returns infinity on overflow; isfinite refuses all
  // three.
  if (*end != '\0' || end == word.c_str() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// Empty when the word fits, else what is wrong with it.
std::string Misfit(const ArgShape& shape, const std::string& word) {
  const auto range = [&shape] {
    std::ostringstream text;
    text << shape.min << ".." << shape.max;
    return text.str();
  };
  switch (shape.kind) {
    case ArgKind::kAny:
      return "";
    case ArgKind::kInt: {
      const std::optional<long long> value = WholeNumber(word);
      if (!value) return "not a whole number";
      // The limits are doubles, which hold each int exactly. For kColour 255 passes, and 256 gives
      // "out of range 0..255".
      if (*value < shape.min || *value > shape.max)
        return "out of range " + range();
      return "";
    }
    case ArgKind::kNumber: {
      const std::optional<double> value = DecimalNumber(word);
      if (!value) return "not a number";
      if (*value < shape.min || *value > shape.max)
        return "out of range " + range();
      return "";
    }
    case ArgKind::kButton:
      return word == "left" || word == "right" ? "" : "not left or right";
    case ArgKind::kMode:
      return word == "text" || word == "ega" || word == "vga"
                 ? ""
                 : "not text, ega or vga";
    case ArgKind::kKey:
      // Looks the name up while parsing, so a misspelt key stops the script before its first line
      // runs.
      return KeyBytes(word).has_value() ? "" : "not a key name";
  }
  return "unknown kind";
}

// Replaces each ${NAME} by its environment value in one pass from left to right. The value goes
// straight to the output and is not scanned again, so a "${" inside it stays as text. A variable
// that is set but empty is accepted; one that is not set throws.
std::string Expand(std::string_view line, int number) {
  std::string out;
  size_t pos = 0;
  while (pos < line.size()) {
    // compare takes at most what is left of the line, so a "$" at its very end is copied like
    // other characters.
    if (line.compare(pos, 2, "${") == 0) {
      const size_t end = line.find('}', pos + 2);
      if (end == std::string_view::npos) {
        throw ScriptError(number, "unterminated ${");
      }
      const std::string name(line.substr(pos + 2, end - pos - 2));
      const char* value = std::getenv(name.c_str());
      if (value == nullptr) {
        throw ScriptError(number,
                          "environment variable " + name + " is not set");
      }
      out += value;
      pos = end + 1;
    } else {
      out += line[pos++];
    }
  }
  return out;
}

}  // namespace

// Reads an argument that ParseScript has already checked. The clamp keeps the cast in range for a
// word whose shape was not kInt, and a word that is no number gives 0. at() throws when the index
// is beyond the arguments.
int IntArgument(const ScriptLine& line, size_t index) {
  const std::optional<long long> value = WholeNumber(line.args.at(index));
  return value
             ? static_cast<int>(std::clamp<long long>(*value, INT_MIN, INT_MAX))
             : 0;
}

double NumberArgument(const ScriptLine& line, size_t index) {
  return DecimalNumber(line.args.at(index)).value_or(0);
}

// Splits at blanks and tabs; quotes may open anywhere in a word and are dropped, so a"b c"d
// becomes the one word "ab cd". A pair of quotes with nothing between them gives an empty word,
// which still counts as an argument.
std::vector<std::string> SplitWords(std::string_view text) {
  std::vector<std::string> words;
  size_t pos = 0;
  while (true) {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    // Trailing blanks end the loop here without adding an empty word.
    if (pos >= text.size()) break;
    std::string word;
    while (pos < text.size() && text[pos] != ' ' && text[pos] != '\t') {
      if (text[pos] == '"') {
        const size_t close = text.find('"', pos + 1);
        // An unclosed quote takes everything up to the end of the text.
        if (close == std::string_view::npos) {
          word += text.substr(pos + 1);
          pos = text.size();
        } else {
          word += text.substr(pos + 1, close - pos - 1);
          pos = close + 1;
        }
      } else {
        word += text[pos++];
      }
    }
    words.push_back(std::move(word));
  }
  return words;
}

// Works on rest, not on args, because the split words have lost their spacing and quotes. Only one
// separator goes after the last skipped word: "3 1  Hi" with skip 2 gives " Hi", the second blank
// being text. With nothing behind the skipped words the result is empty.
std::string TextArgument(const ScriptLine& line, int skip) {
  const std::string& rest = line.rest;
  size_t pos = 0;
  for (int i = 0; i < skip; ++i) {
    pos = rest.find_first_not_of(" \t", pos);
    if (pos != std::string::npos) pos = rest.find_first_of(" \t", pos);
    if (pos == std::string::npos) return "";
    ++pos;
  }
  std::string text = rest.substr(pos);
  // Only quotes around the whole text go, those inside stay; the size test keeps a single quote
  // from counting as both ends.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    text = text.substr(1, text.size() - 2);
  }
  return text;
}

// Turns the script into checked commands: each line is expanded, split into command and arguments,
// and held against kCommands. The first bad line throws ScriptError with its number, so the caller
// gets either the whole script or nothing.
std::vector<ScriptLine> ParseScript(std::string_view text) {
  std::vector<ScriptLine> lines;
  int number = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    pos = end + 1;
    // Counted before blank lines and comments are skipped, so messages give the line as an editor
    // shows it.
    ++number;
    // Only the carriage return goes; trailing blanks stay and belong to the text that TextArgument
    // returns.
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);

    size_t start = raw.find_first_not_of(" \t");
    // Comments are dropped before Expand, so an unset variable in one does no harm. A # further
    // along the line is ordinary text.
    if (start == std::string_view::npos || raw[start] == '#') continue;
    // Expansion comes before splitting, so a value with blanks becomes several words unless the
    // script quotes it.
    const std::string line = Expand(raw.substr(start), number);

    ScriptLine parsed;
    parsed.number = number;
    const size_t command_end = line.find_first_of(" \t");
    parsed.command = line.substr(0, command_end);
    if (command_end != std::string::npos) {
      // "type" keeps its text as written, but one separating blank goes.
      parsed.rest = line.substr(command_end + 1);
      parsed.args = SplitWords(parsed.rest);
    }

    const CommandShape* shape = nullptr;
    for (const CommandShape& candidate : kCommands) {
      if (candidate.name == parsed.command) shape = &candidate;
    }
    if (shape == nullptr) {
      throw ScriptError(number, "unknown command '" + parsed.command + "'");
    }
    const int count = static_cast<int>(parsed.args.size());
    if (count < shape->min_args ||
        (shape->max_args >= 0 && count > shape->max_args)) {
      throw ScriptError(number,
                        "wrong number of arguments for " + parsed.command);
    }
    for (int i = 0; i < count; ++i) {
      // The fourth argument has index 3 and is the first to be checked against rest.
      const ArgShape& arg = i < static_cast<int>(shape->leading.size())
                                ? shape->leading[i]
                                : shape->rest;
      const std::string problem = Misfit(arg, parsed.args[i]);
      if (!problem.empty()) {
        throw ScriptError(number, "bad argument '" + parsed.args[i] + "' for " +
                                      parsed.command + ": " + problem);
      }
    }
    lines.push_back(std::move(parsed));
  }
  return lines;
}

}  // namespace qx
