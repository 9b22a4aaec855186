// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/console.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/cp437.h"
#include "platform/host_charset.h"

namespace qx {

std::string ToHostText(std::string_view cp437) {
  return Cp437ToCharset(cp437, LocaleCharset());
}

std::string FromHostText(std::string_view host) {
  return CharsetToCp437(host, LocaleCharset());
}

void ConsoleLine(std::string_view cp437) {
  std::string line = ToHostText(cp437);
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

void DataLine(std::string_view cp437) {
  // Converted without LocaleCharset, unlike the other writers here: the reading program can't know
  // this user's locale.
  std::string line = Cp437ToUtf8(cp437);
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

void ErrorLine(std::string_view cp437) {
  std::string line = ToHostText(cp437);
  line += '\n';
  // No flush is needed, as stderr is unbuffered unless a program changes that.
  std::fwrite(line.data(), 1, line.size(), stderr);
}

void ConsoleText(std::string_view cp437) {
  std::string text = ToHostText(cp437);
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

ProgressForm ProgressFormOf(bool terminal, const char* term) {
  if (!terminal) return ProgressForm::kNone;
  // The null test must come first, since strcmp can't take a null pointer. TERM "dumb" gives
  // kBlank, "xterm" gives kErase.
  if (term == nullptr || *term == '\0' || std::strcmp(term, "dumb") == 0)
    return ProgressForm::kBlank;
  return ProgressForm::kErase;
}

ProgressForm ErrorProgressForm() {
  return ProgressFormOf(::isatty(2) == 1, std::getenv("TERM"));
}

void ErrorProgress(std::string_view cp437) {
  // Worked out at the first call and kept for the whole run.
  static const ProgressForm form = ErrorProgressForm();
  // Characters of the last progress text, for the blanks over it.
  static std::atomic<size_t> shown{0};
  if (form == ProgressForm::kNone) return;
  std::string text = "\r" + ToHostText(cp437);
  if (form == ProgressForm::kErase) {
    text += "\x1b[K";
  } else {
    // Stores the new length and fetches the old one in one step. Lengths are counted in code page
    // 437, where a byte is one character; the converted text may have more bytes than columns.
    const size_t last = shown.exchange(cp437.size());
    if (last > cp437.size()) {
      // "Zug 9" after "Zug 10" leaves 6 - 5 = 1 character to blank out.
      text.append(last - cp437.size(), ' ');
      // After clearing, the cursor stands behind the blanks; this brings it back to the first
      // column for whatever is written next.
      if (cp437.empty()) text += '\r';
    }
  }
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

bool ConsoleIsInteractive() { return ::isatty(0) == 1 && ::isatty(1) == 1; }

bool ConsoleReadLine(std::string& cp437) {
  std::string host;
  int ch = 0;
  // ch is an int so that the byte 255 stays distinct from EOF.
  while ((ch = std::fgetc(stdin)) != EOF && ch != '\n')
    host += static_cast<char>(ch);
  // A last line without a line end still counts; only an end with nothing read gives false, and
  // cp437 then keeps its old value.
  if (ch == EOF && host.empty()) return false;
  if (!host.empty() && host.back() == '\r') host.pop_back();
  cp437 = FromHostText(host);
  return true;
}

bool ConsoleReadSecret(std::string_view prompt_cp437, std::string& utf8) {
  // The terminal is opened directly, so the question works even when standard input or output is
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
  // With ECHO off, ECHONL still shows the Enter key's line end, so later output starts on a fresh
  // line.
  silent.c_lflag |= ECHONL;
  const std::string prompt = ToHostText(prompt_cp437);
  (void)!::write(tty, prompt.data(), prompt.size());
  ::tcsetattr(tty, TCSAFLUSH, &silent);
  utf8.clear();
  bool ended = false;
  for (;;) {
    char c = 0;
    const ssize_t got = ::read(tty, &c, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      // Input that ends after some characters is taken as the line. Enter alone is an empty secret
      // and returns true.
      ended = utf8.empty();
      break;
    }
    if (c == '\n') break;
    utf8 += c;
  }
  ::tcsetattr(tty, TCSAFLUSH, &saved);
  ::close(tty);
  if (!utf8.empty() && utf8.back() == '\r') utf8.pop_back();
  // Converted only once the line is complete, because a character may span several of the
  // single-byte reads.
  utf8 = CharsetToUtf8(utf8, LocaleCharset());
  return !ended;
}

}  // namespace qx
