// SPDX-License-Identifier: GPL-3.0-or-later
// The two questions every program answers on its own, before it looks at a
// machine, a setting or a file: "--help" and "--version".
#pragma once

#include <string_view>

namespace qx {

enum class InfoOption { kNone, kHelp, kVersion };

// Which question the command line asks: only a command line of exactly one
// argument, "--help" or "--version", asks one. Anything else, a mail path
// among it, is left to the program.
InfoOption InfoOptionOf(int argc, const char* const* argv);

// Answers --help (usage_cp437, lines separated by '\n') or --version on
// standard output and returns true; the program then ends with exit code 0.
// Returns false, having printed nothing, for any other command line.
bool AnswerInfoOption(int argc, const char* const* argv,
                      std::string_view program, std::string_view usage_cp437);

// The --version text of a program.
void PrintVersion(std::string_view program);

// Prints code-page-437 text, lines separated by '\n', on standard output.
void PrintLines(std::string_view cp437);

}  // namespace qx
