// SPDX-License-Identifier: GPL-3.0-or-later
// A driven session: programs running on this process's headless machine,
// fed with keys and mouse movements and checked line by line of a script.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "tools/qxdrive/script.h"

namespace qx {

struct SessionOptions {
  std::string script_name;  // for messages: "tests/e2e/move.qxd"
  std::string out_dir;      // screenshots; "" is the current directory
  double timeout_s = 30;    // longest wait for idle or an exit
};

class Session {
 public:
  // The machine must exist (Machine::CreateNew) before a session starts.
  explicit Session(SessionOptions options);
  // Ends programs that are still running.
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Starts a program in the background with QUORAX_PC in its environment.
  // A name without '/' is looked up beside qxdrive, then on PATH.
  // Returns false (with a message on standard error) when it cannot start.
  bool Start(const std::vector<std::string>& argv);

  // Runs the lines in order; stops at the first failure, reports it with
  // the script name and line and writes FAIL-<line>.png. A program that
  // ended other than with exit code 0 fails the script at its next line (or
  // after the last one), unless the expect-exit that checks it accepts that
  // code. Returns the exit code for qxdrive: 0 when every line passed, 1
  // otherwise.
  int Run(const std::vector<ScriptLine>& lines);

 private:
  struct Program {
    pid_t pid = -1;
    std::string name;
    bool ended = false;
    int status = 0;
    bool judged = false;  // its end was accepted or reported
  };

  enum class IdleKind {
    kIdle,  // waiting for a key, no child running, nothing changing
    kPoll,  // polling the keyboard, even while a child runs
  };

  bool Execute(const ScriptLine& line);
  // The mouse, press, release, click and feed-click lines.
  bool Pointer(const ScriptLine& line);
  // The expect-text, expect-pixel, expect-same-as and expect-exit lines.
  bool ExpectText(const ScriptLine& line);
  // Waits until the text of a wait-text line shows, then until idle.
  bool WaitText(const ScriptLine& line);
  // Empty when the text of an expect-text or wait-text line shows, else
  // what the screen reads instead.
  std::string TextMismatch(const ScriptLine& line);
  bool ExpectPixel(const ScriptLine& line);
  bool ExpectSameAs(const ScriptLine& line);
  bool ExpectExit(const ScriptLine& line);
  bool Fail(const ScriptLine& line, const std::string& message);
  // Fails at lines[next] (at the last line when next is past it) for a
  // program that ended other than with 0 and that no coming expect-exit
  // accepts.
  bool CheckEndings(const std::vector<ScriptLine>& lines, size_t next);
  // Waits until the program is idle or has ended; false on timeout.
  bool WaitIdle(IdleKind kind);
  // Collects programs that ended; true when the current one has.
  bool CurrentEnded();
  bool WaitExit(Program& program);
  bool PushBytes(const std::string& bytes);
  bool Click(bool left);
  // A press and release fed at once, as the window feeds a quick click.
  void FeedClick(bool left);
  bool TimeKey(const ScriptLine& line);
  void SetButton(bool left, bool down);
  std::string OutPath(const std::string& file) const;
  void EndPrograms();

  SessionOptions options_;
  std::vector<Program> programs_;
  std::string failure_;
};

// When qxdrive is interrupted or killed with SIGTERM (a test timeout), ends
// the programs started so far and removes the machine file.
void EndProgramsOnSignals(const std::string& machine_path);

}  // namespace qx
