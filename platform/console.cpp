// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/console.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/cp437.h"

namespace qx {

void ConsoleLine(std::string_view cp437) {
  std::string line = Cp437ToUtf8(cp437);
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stdout);
  // Flushed at once, since stdout holds lines back when it goes to a pipe or file.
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
  // Without a line end even a terminal may hold the prompt back, so it is flushed before the
  // answer is read.
  std::fflush(stdout);
}

bool ErrorIsTerminal() { return ::isatty(2) == 1; }

void ErrorProgress(std::string_view cp437) {
  // Back to the line's start, the text, then erase the rest of the line.
  std::string text = "\r" + Cp437ToUtf8(cp437) + "\x1b[K";
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

bool ConsoleIsInteractive() { return ::isatty(0) == 1 && ::isatty(1) == 1; }

bool ConsoleReadLine(std::string& cp437) {
  std::string utf8;
  int ch = 0;
  // The int keeps a 0xFF byte distinct from EOF.
  while ((ch = std::fgetc(stdin)) != EOF && ch != '\n')
    utf8 += static_cast<char>(ch);
  // A last line without a line end is still delivered; the call after it returns false.
  if (ch == EOF && utf8.empty()) return false;
  if (!utf8.empty() && utf8.back() == '\r') utf8.pop_back();
  cp437 = Utf8ToCp437(utf8);
  return true;
}

bool ConsoleReadSecret(std::string_view prompt_cp437, std::string& utf8) {
  // Opening the terminal itself lets the question work while standard input or output is
  // redirected.
  const int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (tty < 0) return false;
  termios saved = {};
  const bool is_terminal = ::tcgetattr(tty, &saved) == 0;
  if (!is_terminal) {
    ::close(tty);
    return false;
  }
  termios silent = saved;
  silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  // ECHONL still echoes the Enter key, so later output starts on a fresh line although the typed
  // characters stay hidden.
  silent.c_lflag |= ECHONL;
  const std::string prompt = Cp437ToUtf8(prompt_cp437);
  (void)!::write(tty, prompt.data(), prompt.size());
  ::tcsetattr(tty, TCSAFLUSH, &silent);
  utf8.clear();
  bool ended = false;
  for (;;) {
    char c = 0;
    const ssize_t got = ::read(tty, &c, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      // Input that stops after some bytes counts as an answer, and only stopping with none gives
      // false. A bare Enter leaves the loop earlier and returns true with an empty secret.
      ended = utf8.empty();
      break;
    }
    if (c == '\n') break;
    utf8 += c;
  }
  ::tcsetattr(tty, TCSAFLUSH, &saved);
  ::close(tty);
  if (!utf8.empty() && utf8.back() == '\r') utf8.pop_back();
  return !ended;
}

}  // namespace qx
