// SPDX-License-Identifier: GPL-3.0-or-later
// A command of this program (fetch, send, watch) run in the background of
// the screen: its output lines as they come, and its end.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/host_child.h"

namespace qx::post {

class PostJob {
 public:
  // Starts "qxpost --config CONFIG COMMAND..." from the directory of the
  // running program, with the passwords typed on the screen on its
  // standard input. False when it cannot be started or a job runs.
  bool Start(const std::string& config_path,
             const std::vector<std::string>& command);
  bool Running() const { return running_; }
  // Whether the session driver waits for it (it does from its start).
  void CountAsBusy(bool busy) { child_.CountAsCompanion(busy); }

  // Takes what the job wrote. True once it has ended (then once only).
  bool Poll();

  // Its output lines in code page 437, the last one last, and its status.
  const std::vector<std::string>& lines() const { return lines_; }
  // The lines so far, handed over and forgotten (for a job that runs long).
  std::vector<std::string> TakeLines() { return std::exchange(lines_, {}); }
  int status() const { return status_; }

 private:
  BackgroundChild child_;
  std::string partial_;
  std::vector<std::string> lines_;
  bool running_ = false;
  int status_ = -1;
};

// The rotating mark of a running job, one of "|/-\", by its step count.
char Spinner(unsigned step);

}  // namespace qx::post
