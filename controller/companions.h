// SPDX-License-Identifier: GPL-3.0-or-later
// The one door through which QUORAX runs its companion programs, so that
// tests can record the exact command lines.
#pragma once

#include <string>
#include <vector>

namespace qx {

class Companions {
 public:
  virtual ~Companions() = default;
  // Runs a full DOS command line (InstallDir + "QXBOARD.EXE /TEMP") and
  // waits for it to end; the outcome is never looked at.
  virtual void Run(const std::string& command_line) = 0;
};

// Starts real child processes through RunChild.
class ChildCompanions : public Companions {
 public:
  void Run(const std::string& command_line) override;
};

// Records the command lines and, when a runner is given, passes them on.
class RecordingCompanions : public Companions {
 public:
  explicit RecordingCompanions(Companions* pass_on = nullptr)
      : pass_on_(pass_on) {}
  void Run(const std::string& command_line) override {
    commands.push_back(command_line);
    if (pass_on_) pass_on_->Run(command_line);
  }
  std::vector<std::string> commands;

 private:
  Companions* pass_on_;
};

}  // namespace qx
