// SPDX-License-Identifier: GPL-3.0-or-later
// The command line, read the same way by every program: GNU options
// (getopt_long), -h and --help, --version, "--" ends the options and a lone
// "-" is an operand; and the answers to a help, a version and a wrong call.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// An option a program takes besides -h, --help and --version. Long form
// only: "--name", "--name VALUE" or "--name=VALUE"; a unique prefix of the
// name is taken for it, as getopt_long does.
struct OptionRule {
  const char* name;  // without the leading "--"
  bool takes_value;
  int id;  // what ParsedOption::id says for it
};

struct ParsedOption {
  int id;
  std::string value;  // as given, bytes unchanged; "" without a value
};

// Where the options may stand.
enum class OptionPlace {
  kBeforeOperands,  // the first operand ends them: a mail path, a command
  kAnywhere,        // options and operands mixed
};

// What the command line asks for.
enum class Ask { kRun, kHelp, kVersion, kWrongCall };

struct Arguments {
  Ask ask = Ask::kRun;
  std::vector<ParsedOption> options;  // in the order given
  std::vector<std::string> operands;  // in the order given, bytes unchanged
  std::string error;                  // kWrongCall: German, code page 437
};

// Reads `words` (the arguments after the program name) up to the first
// help, version or wrong option. Operands are never looked at here.
Arguments ParseArguments(const std::vector<std::string>& words,
                         std::span<const OptionRule> options,
                         OptionPlace place);

// The same for main's argc and argv.
Arguments ParseArguments(int argc, const char* const* argv,
                         std::span<const OptionRule> options,
                         OptionPlace place);

// Exit code of a wrong call.
inline constexpr int kWrongCallExit = 2;

// How a program describes itself: its name and its --help text (code page
// 437, lines separated by '\n'), which starts with the "Aufruf:" lines.
struct ProgramUsage {
  std::string_view name;
  std::string_view help;
};

// Answers what `arguments` asks before the program runs: the help or the
// version on standard output (exit code 0), a wrong call on standard error
// (exit code 2). nullopt when the program is to run.
std::optional<int> AnswerArguments(const Arguments& arguments,
                                   const ProgramUsage& usage);

// A wrong call the program finds itself (an operand missing or too many):
// one line on standard error, "NAME: MESSAGE (NAME --help zeigt den
// Aufruf)". Returns kWrongCallExit.
int ReportWrongCall(std::string_view program, std::string_view message_cp437);

// The --version text of a program.
void PrintVersion(std::string_view program);

// Prints code-page-437 text, lines separated by '\n', on standard output.
void PrintLines(std::string_view cp437);

}  // namespace qx
