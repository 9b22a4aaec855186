// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/command_line.h"
#include "common/start_hint.h"
#include "platform/child.h"
#include "platform/machine.h"
#include "platform/run_error.h"
#include "renderer/qxboard.h"

namespace {

constexpr const char* kHelp =
    "Aufruf: qxboard BEFEHL\n"
    "\n"
    "Zeichnet oder l\x94scht Figuren auf dem Bildschirm einer QUORAX-Sitzung;\n"
    "nur QUORAX startet es. BEFEHL ist /KOMPLETT (die Grundstellung), /TEMP\n"
    "(die Figuren aus C:\\QUORAX.tmp), /TEMPCLEAR (diese l\x94schen) oder\n"
    "FIGUR, FELD, FARBE (eine Figur, etwa \"2, 57, 3\").\n"
    "\n"
    "  -h, --help  diese Hilfe\n"
    "  --version   die Version";

int Main(int argc, char** argv) {
  // QUORAX's command tails (" 1, 52,3", "/TEMP") never start with '-', so
  // they are operands as they stand.
  const qx::Arguments arguments =
      qx::ParseArguments(argc, argv, {}, qx::OptionPlace::kBeforeOperands);
  if (auto code = qx::AnswerArguments(arguments, {"qxboard", kHelp}))
    return *code;
  // A companion draws on the screen of a QUORAX run. Started by hand
  // without one there is nothing to draw on and nobody to press a key, so
  // it only says how the system is started.
  if (!qx::Machine::Announced()) {
    qx::PrintStartHint();
    return 0;
  }
  return qx::RunQxboard(qx::CommandTail(arguments.operands));
}

}  // namespace

int main(int argc, char** argv) { return qx::RunProgram(Main, argc, argv); }
