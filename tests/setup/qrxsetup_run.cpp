// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/setup/qrxsetup_run.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace qx::testing {

// The line goes through the shell, so quotes and backslashes in `arguments` follow shell rules.
// Input from /dev/null means the program finds no terminal.
int QrxsetupTest::Run(const std::string& arguments,
                      const std::string& program) {
  std::string command = program + " " + arguments + " >" +
                        (root() / "out").string() + " 2>&1 </dev/null";
  int status = std::system(command.c_str());
  // Get() takes paths relative to the drive, and the output file lies beside the drive, not on it.
  out_ = Get("../out");
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int QrxsetupTest::RunOnTerminal(const std::string& typed) {
  out_.clear();
  int terminal = -1;
  pid_t pid = ::forkpty(&terminal, nullptr, nullptr, nullptr);
  if (pid < 0) return -2;
  if (pid == 0) {
    ::unsetenv("QUORAX_PC");
    ::execl(QX_QRXSETUP, QX_QRXSETUP, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // The terminal keeps what is typed until the program reads it.
  if (::write(terminal, typed.data(), typed.size()) !=
      static_cast<ssize_t>(typed.size())) {
    ::kill(pid, SIGKILL);
  }
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(20);
  bool killed = false;
  for (;;) {
    // The 100 ms limit lets the deadline below be checked even while the program prints nothing.
    pollfd ready{terminal, POLLIN, 0};
    if (::poll(&ready, 1, 100) > 0) {
      char buffer[4096];
      ssize_t got = ::read(terminal, buffer, sizeof buffer);
      // On Linux a read here fails with EIO once the other side is closed, so a negative result is
      // a normal end too.
      if (got <= 0) break;  // the program has ended and closed its side
      out_.append(buffer, static_cast<size_t>(got));
    }
    if (!killed && std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      // The loop goes on after the kill to collect the remaining output, and the flag prevents a
      // second kill.
      killed = true;
    }
  }
  ::close(terminal);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (killed) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void QrxsetupTest::CreateDrive() {
  ASSERT_EQ(Run("--create-drive " + drive().string()), 0) << out_;
}

}  // namespace qx::testing
