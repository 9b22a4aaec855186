// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/command_line.h"

#include <getopt.h>

#include <string>

#include "platform/build_info.h"
#include "platform/console.h"

namespace qx {
namespace {

// getopt_long's value for the long option at `index` of the table: above
// every character, so that a '?' or ':' tells a long option (optopt at or
// above it) from a short one (optopt the letter) and from an unknown long
// one (optopt 0).
constexpr int kLongBase = 256;
constexpr int kHelpValue = 'h';

struct Table {
  std::vector<option> longs;
  int help_index;     // --help
  int version_index;  // --version
};

Table TableOf(std::span<const OptionRule> options) {
  Table table;
  for (const OptionRule& rule : options) {
    table.longs.push_back(
        {rule.name, rule.takes_value ? required_argument : no_argument, nullptr,
         kLongBase + static_cast<int>(table.longs.size())});
  }
  table.help_index = static_cast<int>(table.longs.size());
  table.longs.push_back(
      {"help", no_argument, nullptr, kLongBase + table.help_index});
  table.version_index = static_cast<int>(table.longs.size());
  table.longs.push_back(
      {"version", no_argument, nullptr, kLongBase + table.version_index});
  table.longs.push_back({nullptr, 0, nullptr, 0});
  return table;
}

// "--conf=x" names "--conf".
std::string LongNameOf(const char* word) {
  const std::string text = word;
  return text.substr(0, text.find('='));
}

// An unknown long option, or a prefix of more than one.
std::string UnknownLong(const Table& table, const char* word) {
  const std::string given = LongNameOf(word);
  int matches = 0;
  for (const option& o : table.longs) {
    if (o.name == nullptr) continue;
    const std::string name = std::string("--") + o.name;
    if (name != given && name.starts_with(given)) ++matches;
  }
  return (matches > 1 ? "Mehrdeutige Option: " : "Unbekannte Option: ") + given;
}

// The message for getopt_long's '?' or ':' after `word`.
std::string WrongOption(const Table& table, int result, const char* word) {
  const int opt = optopt;
  const std::string name =
      opt >= kLongBase
          ? std::string("--") +
                table.longs[static_cast<size_t>(opt - kLongBase)].name
          : std::string("-") + static_cast<char>(opt);
  if (result == ':') return "Bei " + name + " fehlt der Wert.";
  if (opt == 0) return UnknownLong(table, word);
  if (opt >= kLongBase) return name + " nimmt keinen Wert.";
  return "Unbekannte Option: " + name;
}

}  // namespace

Arguments ParseArguments(const std::vector<std::string>& words,
                         std::span<const OptionRule> options,
                         OptionPlace place) {
  const Table table = TableOf(options);
  // getopt_long reorders its argv: it works on a copy.
  std::vector<std::string> copy = words;
  copy.insert(copy.begin(), "qx");
  std::vector<char*> argv;
  argv.reserve(copy.size() + 1);
  for (std::string& word : copy) argv.push_back(word.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(copy.size());
  // '+': stop at the first operand; ':': a missing value gives ':'.
  const char* letters = place == OptionPlace::kBeforeOperands ? "+:h" : ":h";

  Arguments arguments;
  optind = 0;  // a new scan (glibc: also forgets the last one's state)
  opterr = 0;  // the messages are German and the program's own
  for (;;) {
    const int result =
        getopt_long(argc, argv.data(), letters, table.longs.data(), nullptr);
    if (result == -1) break;
    if (result == kHelpValue || result == kLongBase + table.help_index) {
      arguments.ask = Ask::kHelp;
      return arguments;
    }
    if (result == kLongBase + table.version_index) {
      arguments.ask = Ask::kVersion;
      return arguments;
    }
    if (result == '?' || result == ':') {
      arguments.ask = Ask::kWrongCall;
      arguments.error =
          WrongOption(table, result, argv[static_cast<size_t>(optind - 1)]);
      return arguments;
    }
    const OptionRule& rule = options[static_cast<size_t>(result - kLongBase)];
    arguments.options.push_back(
        {rule.id, rule.takes_value && optarg != nullptr ? optarg : ""});
  }
  for (int i = optind; i < argc; ++i) arguments.operands.emplace_back(argv[i]);
  return arguments;
}

Arguments ParseArguments(int argc, const char* const* argv,
                         std::span<const OptionRule> options,
                         OptionPlace place) {
  std::vector<std::string> words;
  for (int i = 1; i < argc && argv[i] != nullptr; ++i)
    words.emplace_back(argv[i]);
  return ParseArguments(words, options, place);
}

void PrintLines(std::string_view cp437) {
  while (!cp437.empty()) {
    const size_t end = cp437.find('\n');
    ConsoleLine(cp437.substr(0, end));
    if (end == std::string_view::npos) break;
    cp437.remove_prefix(end + 1);
  }
}

void PrintVersion(std::string_view program) {
  ConsoleLine(std::string(program) + " (Quorax) " + kQuoraxVersion);
  PrintLines(
      "Lizenz GPLv3+: GNU GPL Version 3 oder neuer "
      "<https://gnu.org/licenses/gpl.html>\n"
      "Dies ist freie Software: Sie d\x81rfen sie ver\x84ndern und "
      "weitergeben.\n"
      "Es gibt KEINE GARANTIE, soweit das Gesetz es zul\x84sst.");
}

int ReportWrongCall(std::string_view program, std::string_view message_cp437) {
  const std::string name(program);
  ErrorLine(name + ": " + std::string(message_cp437) + " (" + name +
            " --help zeigt den Aufruf)");
  return kWrongCallExit;
}

std::optional<int> AnswerArguments(const Arguments& arguments,
                                   const ProgramUsage& usage) {
  switch (arguments.ask) {
    case Ask::kHelp:
      PrintLines(usage.help);
      return 0;
    case Ask::kVersion:
      PrintVersion(usage.name);
      return 0;
    case Ask::kWrongCall:
      return ReportWrongCall(usage.name, arguments.error);
    case Ask::kRun:
      break;
  }
  return std::nullopt;
}

}  // namespace qx
