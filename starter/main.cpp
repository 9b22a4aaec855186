// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/start_hint.h"
#include "platform/child.h"
#include "platform/machine.h"
#include "platform/program_info.h"
#include "platform/run_error.h"
#include "starter/starter.h"

namespace {

constexpr const char* kUsage =
    "Aufruf: qxstart [/QUORAX | /NEWGAME]\n"
    "\n"
    "Zeigt auf dem Bildschirm einer QUORAX-Sitzung das Titelbild, den\n"
    "Hintergrund und das leere Brett (/NEWGAME: nur das leere Brett); nur\n"
    "QUORAX startet es.\n"
    "\n"
    "  --help      diese Hilfe\n"
    "  --version   die Version";

int Main(int argc, char** argv) {
  if (qx::AnswerInfoOption(argc, argv, "qxstart", kUsage)) return 0;
  // A companion draws on the screen of a QUORAX run. Started by hand
  // without one there is nothing to draw on and nobody to press a key, so
  // it only says how the system is started.
  if (!qx::Machine::Announced()) {
    qx::PrintStartHint();
    return 0;
  }
  return qx::RunStarter(qx::CommandTail(argc, argv));
}

}  // namespace

int main(int argc, char** argv) { return qx::RunProgram(Main, argc, argv); }
