// SPDX-License-Identifier: GPL-3.0-or-later
// Text between the programs (code page 437) and the person at the host:
// the character set of the user's locale, whatever it is.
#pragma once

#include <string>
#include <string_view>

namespace qx {

// The character set of the user's locale (LC_ALL, LC_CTYPE, LANG) as
// nl_langinfo names it: "UTF-8", "ISO-8859-1", "ANSI_X3.4-1968" for C and
// POSIX. Read at the first call (a companion that prints nothing never
// loads a locale); the program's own locale stays "C", so that its byte
// rules (a..z upper-cased, DOS names compared) never depend on the user's.
// The reading sets the process's locale for a moment: a program with
// threads calls this before it starts them.
const std::string& LocaleCharset();

// Code-page-437 text in `charset`, through iconv (UTF-8 directly). A
// character the charset lacks becomes ASCII: "ae" for ä, "ss" for ß, "-"
// for a line of a box, "?" where nothing fits. Line ends and tabs pass.
std::string Cp437ToCharset(std::string_view cp437, const std::string& charset);

// Text in `charset` as UTF-8; a byte that is no character there becomes '?'.
std::string CharsetToUtf8(std::string_view text, const std::string& charset);

// Text in `charset` as code page 437 ('?' where it has no code).
std::string CharsetToCp437(std::string_view text, const std::string& charset);

}  // namespace qx
