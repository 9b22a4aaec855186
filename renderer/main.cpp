// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/start_hint.h"
#include "platform/child.h"
#include "platform/machine.h"
#include "platform/program_info.h"
#include "platform/run_error.h"
#include "renderer/qxboard.h"

namespace {

constexpr const char* kUsage =
    "Aufruf: qxboard BEFEHL\n"
    "\n"
    "Zeichnet oder l\x94scht Figuren auf dem Bildschirm einer QUORAX-Sitzung;\n"
    "nur QUORAX startet es. BEFEHL ist /KOMPLETT (die Grundstellung), /TEMP\n"
    "(die Figuren aus C:\\QUORAX.tmp), /TEMPCLEAR (diese l\x94schen) oder\n"
    "FIGUR, FELD, FARBE (eine Figur, etwa \"2, 57, 3\").\n"
    "\n"
    "  --help      diese Hilfe\n"
    "  --version   die Version";

int Main(int argc, char** argv) {
  if (qx::AnswerInfoOption(argc, argv, "qxboard", kUsage)) return 0;
  // A companion draws on the screen of a QUORAX run. Started by hand
  // without one there is nothing to draw on and nobody to press a key, so
  // it only says how the system is started.
  if (!qx::Machine::Announced()) {
    qx::PrintStartHint();
    return 0;
  }
  return qx::RunQxboard(qx::CommandTail(argc, argv));
}

}  // namespace

int main(int argc, char** argv) { return qx::RunProgram(Main, argc, argv); }
