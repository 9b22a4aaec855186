// SPDX-License-Identifier: GPL-3.0-or-later
// The host console: what a DOS program printed on its text screen when no
// machine screen is shown (the start hint), and standard error.
#pragma once

#include <string>
#include <string_view>

namespace qx {

// Prints a code-page-437 line on standard output, converted to UTF-8.
void ConsoleLine(std::string_view cp437);

// Prints a code-page-437 line on standard error, converted to UTF-8.
void ErrorLine(std::string_view cp437);

// Prints code-page-437 text on standard output without a line end (a prompt).
void ConsoleText(std::string_view cp437);

// True when standard error is a terminal (progress is shown there only).
bool ErrorIsTerminal();

// Shows a code-page-437 progress line on standard error in place of the
// previous one (no line end); an empty text clears it.
void ErrorProgress(std::string_view cp437);

// True when standard input and output are a terminal a user can answer on.
bool ConsoleIsInteractive();

// Reads one line from standard input, converted to code page 437, without
// its line end. False at the end of the input.
bool ConsoleReadLine(std::string& cp437);

// Asks for a secret on the controlling terminal with echo off: shows the
// prompt (code page 437), reads one line as typed (UTF-8, without its line
// end). False when there is no terminal or the input ended.
bool ConsoleReadSecret(std::string_view prompt_cp437, std::string& utf8);

}  // namespace qx
