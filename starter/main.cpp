// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/command_line.h"
#include "common/start_hint.h"
#include "platform/child.h"
#include "platform/machine.h"
#include "platform/run_error.h"
#include "starter/starter.h"

namespace {

constexpr const char* kHelp =
    "Aufruf: qxstart [/QUORAX | /NEWGAME]\n"
    "\n"
    "Zeigt auf dem Bildschirm einer QUORAX-Sitzung das Titelbild, den\n"
    "Hintergrund und das leere Brett (/NEWGAME: nur das leere Brett); nur\n"
    "QUORAX startet es.\n"
    "\n"
    "  -h, --help  diese Hilfe\n"
    "  --version   die Version";

int Main(int argc, char** argv) {
  // QUORAX's command tails (" 1, 52,3", "/TEMP") never start with '-', so
  // they are operands as they stand.
  const qx::Arguments arguments =
      qx::ParseArguments(argc, argv, {}, qx::OptionPlace::kBeforeOperands);
  if (auto code = qx::AnswerArguments(arguments, {"qxstart", kHelp}))
    return *code;
  // A companion draws on the screen of a QUORAX run. Started by hand
  // without one there is nothing to draw on and nobody to press a key, so
  // it only says how the system is started.
  if (!qx::Machine::Announced()) {
    qx::PrintStartHint();
    return 0;
  }
  return qx::RunStarter(qx::CommandTail(arguments.operands));
}

}  // namespace

int main(int argc, char** argv) { return qx::RunProgram(Main, argc, argv); }
