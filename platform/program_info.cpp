// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/program_info.h"

#include <string>

#include "platform/build_info.h"
#include "platform/console.h"

namespace qx {

// Answers the two informational command lines: AnswerInfoOption classifies the arguments through
// InfoOptionOf, and a recognised one has its text printed line by line through ConsoleLine.
InfoOption InfoOptionOf(int argc, const char* const* argv) {
  // argc counts the program name too, so 2 means one argument.
  if (argc != 2 || argv[1] == nullptr) return InfoOption::kNone;
  const std::string_view arg = argv[1];
  if (arg == "--help") return InfoOption::kHelp;
  if (arg == "--version") return InfoOption::kVersion;
  return InfoOption::kNone;
}

void PrintLines(std::string_view cp437) {
  while (!cp437.empty()) {
    // "a\nb" prints "a", then "b"; a trailing '\n' adds no empty line, since the loop ends once
    // nothing is left.
    const size_t end = cp437.find('\n');
    ConsoleLine(cp437.substr(0, end));
    // Without this break, npos + 1 would wrap to 0, remove nothing and repeat the last line
    // forever.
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

bool AnswerInfoOption(int argc, const char* const* argv,
                      std::string_view program, std::string_view usage_cp437) {
  switch (InfoOptionOf(argc, argv)) {
    case InfoOption::kHelp:
      PrintLines(usage_cp437);
      return true;
    case InfoOption::kVersion:
      PrintVersion(program);
      return true;
    case InfoOption::kNone:
      break;
  }
  return false;
}

}  // namespace qx
