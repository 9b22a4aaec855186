// SPDX-License-Identifier: GPL-3.0-or-later
// Session scripts: one command per line, read before anything runs so that a
// typing error stops the script before the first program starts.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

struct ScriptLine {
  int number = 0;                 // 1-based line in the script file
  std::string command;            // "key", "expect-text", ...
  std::vector<std::string> args;  // blank-separated words, "..." kept together
  std::string rest;               // the text after the command, for type
};

class ScriptError : public std::runtime_error {
 public:
  ScriptError(int line, const std::string& message)
      : std::runtime_error(message), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

// Parses a whole script. Blank lines and lines starting with '#' are
// skipped. ${NAME} is replaced by the environment variable NAME (an unset
// variable is an error). Throws ScriptError for an unknown command, a wrong
// number of arguments, a bad key name, or a number that is not one or lies
// outside what its command takes (a text row 1..25, a pixel on the 640x350
// screen, an exit code 0..255, at most a day of sleep-virtual, ...).
std::vector<ScriptLine> ParseScript(std::string_view text);

// The numeric argument at index of a line that ParseScript accepted.
int IntArgument(const ScriptLine& line, size_t index);
double NumberArgument(const ScriptLine& line, size_t index);

// The free text of a line (type, expect-text): what follows the command and
// its first skip words and one blank, as written. Text wrapped in double
// quotes loses them, so that leading or trailing blanks can be given.
std::string TextArgument(const ScriptLine& line, int skip);

// Splits words at blanks; a word in double quotes may contain blanks.
std::vector<std::string> SplitWords(std::string_view text);

}  // namespace qx
