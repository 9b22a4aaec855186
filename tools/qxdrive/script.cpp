#include "tools/qxdrive/script.h"

#include <cstdlib>
#include <optional>

#include "tools/qxdrive/key_names.h"

namespace qx {
namespace {

enum class ArgKind { kAny, kInt, kNumber, kButton, kMode, kKey };

struct CommandShape {
  std::string_view name;
  int min_args;
  int max_args;  // -1: unlimited
  ArgKind kind;  // what every argument must be (kAny: free)
  int checked_args;  // how many leading arguments kind applies to (-1 all)
};

constexpr CommandShape kCommands[] = {
    {"run", 1, -1, ArgKind::kAny, 0},
    {"key", 1, -1, ArgKind::kKey, -1},
    {"type", 0, -1, ArgKind::kAny, 0},
    {"mouse", 2, 2, ArgKind::kInt, -1},
    {"press", 1, 1, ArgKind::kButton, -1},
    {"release", 1, 1, ArgKind::kButton, -1},
    {"click", 1, 1, ArgKind::kButton, -1},
    {"wait", 0, 0, ArgKind::kAny, 0},
    {"wait-poll", 0, 0, ArgKind::kAny, 0},
    {"expect-text", 3, -1, ArgKind::kInt, 2},
    {"expect-pixel", 3, 3, ArgKind::kInt, -1},
    {"expect-beeps", 1, 1, ArgKind::kInt, -1},
    {"expect-mode", 1, 1, ArgKind::kMode, -1},
    {"shot", 1, 1, ArgKind::kAny, 0},
    {"expect-same-as", 1, 1, ArgKind::kAny, 0},
    {"expect-exit", 1, 1, ArgKind::kInt, -1},
    {"expect-file", 1, 1, ArgKind::kAny, 0},
    {"expect-no-file", 1, 1, ArgKind::kAny, 0},
    {"sleep-virtual", 1, 1, ArgKind::kNumber, -1},
};

bool IsInt(const std::string& word) {
  if (word.empty()) return false;
  char* end = nullptr;
  std::strtol(word.c_str(), &end, 10);
  return *end == '\0';
}

bool IsNumber(const std::string& word) {
  if (word.empty()) return false;
  char* end = nullptr;
  const double value = std::strtod(word.c_str(), &end);
  return *end == '\0' && value >= 0;
}

bool Fits(ArgKind kind, const std::string& word) {
  switch (kind) {
    case ArgKind::kAny: return true;
    case ArgKind::kInt: return IsInt(word);
    case ArgKind::kNumber: return IsNumber(word);
    case ArgKind::kButton: return word == "left" || word == "right";
    case ArgKind::kMode: return word == "text" || word == "ega" || word == "vga";
    case ArgKind::kKey: return KeyBytes(word).has_value();
  }
  return false;
}

std::string Expand(std::string_view line, int number) {
  std::string out;
  size_t pos = 0;
  while (pos < line.size()) {
    if (line.compare(pos, 2, "${") == 0) {
      const size_t end = line.find('}', pos + 2);
      if (end == std::string_view::npos) {
        throw ScriptError(number, "unterminated ${");
      }
      const std::string name(line.substr(pos + 2, end - pos - 2));
      const char* value = std::getenv(name.c_str());
      if (value == nullptr) {
        throw ScriptError(number, "environment variable " + name + " is not set");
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

std::vector<std::string> SplitWords(std::string_view text) {
  std::vector<std::string> words;
  size_t pos = 0;
  while (true) {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    if (pos >= text.size()) break;
    std::string word;
    while (pos < text.size() && text[pos] != ' ' && text[pos] != '\t') {
      if (text[pos] == '"') {
        const size_t close = text.find('"', pos + 1);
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
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    text = text.substr(1, text.size() - 2);
  }
  return text;
}

std::vector<ScriptLine> ParseScript(std::string_view text) {
  std::vector<ScriptLine> lines;
  int number = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);

    size_t start = raw.find_first_not_of(" \t");
    if (start == std::string_view::npos || raw[start] == '#') continue;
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
    if (count < shape->min_args || (shape->max_args >= 0 && count > shape->max_args)) {
      throw ScriptError(number, "wrong number of arguments for " + parsed.command);
    }
    const int checked = shape->checked_args < 0 ? count : std::min(count, shape->checked_args);
    for (int i = 0; i < checked; ++i) {
      if (!Fits(shape->kind, parsed.args[i])) {
        throw ScriptError(number, "bad argument '" + parsed.args[i] + "' for " +
                                      parsed.command);
      }
    }
    lines.push_back(std::move(parsed));
  }
  return lines;
}

}  // namespace qx
