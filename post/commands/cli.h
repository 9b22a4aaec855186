// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of qxpost: options, command and arguments, and the run
// that reports a failed step in one line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "post/commands/commands.h"

namespace qx::post {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed =
    1;  // a step failed; the message says which and why
inline constexpr int kExitUsage =
    2;  // unknown command or option, missing argument
inline constexpr int kExitNoIdle = 3;  // watch: the server offers no IDLE

enum class Command {
  kHelp,
  kVersion,
  kScreen,
  kFetch,
  kList,
  kGame,
  kShow,
  kPgn,
  kPlan,
  kAnalyse,
  kOpen,
  kSend,
  kCheck,
  kWatch
};

struct Invocation {
  Command command = Command::kHelp;
  std::string config_path;  // --config FILE, else the default path
  // --passwords-on-stdin: the screen's jobs get the passwords typed there.
  bool passwords_on_stdin = false;
  std::vector<std::string> args;
  std::optional<AfterOpen> after_open;        // open --no-send
  SendReport report = SendReport::kEachFile;  // send --summary
  bool watch_events = false;                  // watch --events
  bool plan_clear = false;                    // plan --clear
  std::string plan_file;                      // plan --set FILE
  std::string error;  // a wrong call, German in code page 437
};

// Parses the words after the program name.
Invocation ParseCommandLine(const std::vector<std::string>& words);

// The whole program: parse, read the configuration, run the command;
// without a command the screen, in a window that `open_window` opens.
int RunQxpost(int argc, char** argv, OpenWindowFunction open_window = nullptr);

}  // namespace qx::post
