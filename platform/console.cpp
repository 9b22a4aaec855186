#include "platform/console.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/cp437.h"

namespace qx {

void ConsoleLine(std::string_view cp437) {
  std::string line = Cp437ToUtf8(cp437);
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

void ErrorLine(std::string_view cp437) {
  std::string line = Cp437ToUtf8(cp437);
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}

void ConsoleText(std::string_view cp437) {
  std::string text = Cp437ToUtf8(cp437);
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

bool ConsoleIsInteractive() { return ::isatty(0) == 1 && ::isatty(1) == 1; }

bool ConsoleReadLine(std::string& cp437) {
  std::string utf8;
  int ch = 0;
  while ((ch = std::fgetc(stdin)) != EOF && ch != '\n') utf8 += static_cast<char>(ch);
  if (ch == EOF && utf8.empty()) return false;
  if (!utf8.empty() && utf8.back() == '\r') utf8.pop_back();
  cp437 = Utf8ToCp437(utf8);
  return true;
}

}  // namespace qx
