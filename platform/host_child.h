// SPDX-License-Identifier: GPL-3.0-or-later
// Host programs run from a program that shows the machine's screen: one in
// the foreground that draws on that screen while the parent keeps the
// window alive, and one in the background whose output is read in pieces
// while the parent's screen stays usable.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace qx {

// Starts `program` (a host path) with `args`, without a shell, with
// QUORAX_PC in its environment and tied to this process (it gets SIGTERM
// when this one ends), and waits for it while the machine keeps
// pumping its window. The session driver sees the child's own waits, so it
// is not counted as a running companion. Returns the exit status, 128 + the
// signal number, or -1 when it could not be started.
int RunOnMachine(const std::string& program,
                 const std::vector<std::string>& args);

// A program running beside the caller's loop, its standard output and
// standard error in one pipe, its standard input empty or the given text. While
// it runs it counts as a companion of the machine, so the session driver's
// "wait" waits for it to end.
class BackgroundChild {
 public:
  BackgroundChild() = default;
  ~BackgroundChild();  // ends a child still running and waits for it
  BackgroundChild(const BackgroundChild&) = delete;
  BackgroundChild& operator=(const BackgroundChild&) = delete;

  // False (with nothing started) when the program cannot be started or a
  // child of this object is still running. `input` (at most a pipe's
  // buffer, 64 KiB) is what the child reads on its standard input.
  bool Start(const std::string& program, const std::vector<std::string>& args,
             const std::string& input = "");
  bool Running() const { return pid_ > 0; }
  // Whether the running child counts as a companion, as it does from its
  // start. One that only waits in the background (for new mail, say) need
  // not keep the session driver's "wait" waiting.
  void CountAsCompanion(bool counted);

  // What the child wrote since the last call; never waits.
  std::string ReadAvailable();

  // Once the child has ended and its output is read to the end: true, with
  // the exit status as RunOnMachine gives it. False while it runs.
  bool Ended(int& status);

 private:
  void Reap(int wait_status);

  pid_t pid_ = -1;
  int fd_ = -1;
  bool counted_ = false;
  bool exited_ = false;
  int status_ = -1;
};

}  // namespace qx
