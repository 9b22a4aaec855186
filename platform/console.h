// SPDX-License-Identifier: GPL-3.0-or-later
// The host console: what a DOS program printed on its text screen when no
// machine screen is shown (the start hint), and standard error. Text for a
// person is written in the locale's character set (LocaleCharset), on a
// terminal and into a pipe or file alike; data for another program (PGN)
// in UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace qx {

// Prints a code-page-437 line on standard output.
void ConsoleLine(std::string_view cp437);

// Prints a code-page-437 line of data for another program on standard
// output, in UTF-8 whatever the locale.
void DataLine(std::string_view cp437);

// Prints a code-page-437 line on standard error.
void ErrorLine(std::string_view cp437);

// Prints code-page-437 text on standard output without a line end (a prompt).
void ConsoleText(std::string_view cp437);

// How a line that replaces itself can be shown on standard error.
enum class ProgressForm {
  kNone,   // not a terminal: nothing
  kBlank,  // a terminal without escape codes (TERM dumb or unset): carriage
           // return, and blanks over what is left of the previous text
  kErase,  // carriage return, and "erase to the end of the line"
};

// The form for a standard error that is a terminal or not, and the value
// of TERM (nullptr when unset).
ProgressForm ProgressFormOf(bool terminal, const char* term);

// The form for this process's standard error.
ProgressForm ErrorProgressForm();

// Shows a code-page-437 progress line on standard error in place of the
// previous one (no line end), in the form ErrorProgressForm says; an empty
// text clears it. Nothing is written when that form is kNone.
void ErrorProgress(std::string_view cp437);

// True when standard input and output are a terminal a user can answer on.
bool ConsoleIsInteractive();

// Reads one line from standard input (in the locale's character set),
// converted to code page 437, without its line end. False at the end of the
// input.
bool ConsoleReadLine(std::string& cp437);

// Asks for a secret on the controlling terminal with echo off: shows the
// prompt (code page 437), reads one line as typed, converted from the
// locale's character set to UTF-8, without its line end. False when there is
// no terminal or the input ended.
bool ConsoleReadSecret(std::string_view prompt_cp437, std::string& utf8);

// Code-page-437 text in the locale's character set, and back: for text a
// person passes on the command line, and for what another run of a program
// wrote for a person.
std::string ToHostText(std::string_view cp437);
std::string FromHostText(std::string_view host);

}  // namespace qx
