// The host console: what a DOS program printed on its text screen when no
// machine screen is shown (the start hint), and standard error.
#pragma once

#include <string_view>

namespace qx {

// Prints a code-page-437 line on standard output, converted to UTF-8.
void ConsoleLine(std::string_view cp437);

// Prints a code-page-437 line on standard error, converted to UTF-8.
void ErrorLine(std::string_view cp437);

}  // namespace qx
