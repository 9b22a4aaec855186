// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include "common/command_line.h"
#include "controller/companions.h"
#include "controller/controller.h"
#include "controller/main_menu.h"
#include "controller/startup.h"
#include "platform/child.h"
#include "platform/console.h"
#include "platform/dos_path.h"
#include "platform/machine.h"
#include "platform/run_error.h"
#include "platform/window/window.h"

namespace {

// "Setup" confirmed: QUORAX ends for the setup program. The setup program
// runs on this machine, so it asks on the same screen (in QUORAX's window,
// which an exec would close), and QUORAX ends when it is done.
void HandOverToSetup(const std::string& install_dir) {
  const std::string program = install_dir + "QRXSETUP.EXE";
  if (!qx::ResolveProgram(program))
    throw qx::RunError(qx::ErrorNo::kFileNotFound, program);
  qx::RunChild(program);
}

constexpr const char* kHelp =
    "Aufruf: quorax [--] MAILDATEI\n"
    "\n"
    "Zeigt die Partie einer Spiel-Mail in einem Fenster, nimmt einen Zug an\n"
    "und legt die Antwort-Mail in das Autoexec-Verzeichnis von CrossPoint.\n"
    "CrossPoint (oder qxpost) startet quorax mit dem Pfad der Mail als\n"
    "einzigem Argument, als DOS-Pfad (C:\\MAIL\\PARTIE.TXT) oder Hostpfad.\n"
    "Ohne Argument zeigt quorax nur, wie es gestartet wird.\n"
    "\n"
    "Laufwerk C ist das Verzeichnis $QUORAX_DRIVE_C, sonst\n"
    "~/.local/share/quorax/drive_c; qrxsetup --create-drive legt es an.\n"
    "\n"
    "Optionen stehen vor der MAILDATEI; -- beendet sie (f\x81r eine Mail,\n"
    "deren Name mit - beginnt).\n"
    "\n"
    "  -h, --help  diese Hilfe\n"
    "  --version   die Version";

int Main(int argc, char** argv) {
  // Options only in front: everything from the first operand on is the
  // mail's path, its words joined by blanks as a DOS command tail.
  const qx::Arguments arguments =
      qx::ParseArguments(argc, argv, {}, qx::OptionPlace::kBeforeOperands);
  if (auto code = qx::AnswerArguments(arguments, {"quorax", kHelp}))
    return *code;
  const std::string tail = qx::CommandTail(arguments.operands);
  // A run started by the user shows its own window; one started on a
  // machine that already exists (QUORAX_PC set) draws onto that machine.
  const bool own_screen = !qx::Machine::Announced();
  qx::Machine::Get();
  if (own_screen && !qx::MailPathFromTail(tail).empty()) {
    std::string why_not;
    if (!qx::OpenWindow(&why_not)) {
      // Without a window nobody could see the board or press a key.
      qx::ErrorLine("QUORAX braucht ein Fenster, aber " + why_not + ".");
      return 1;
    }
  }

  qx::ChildCompanions children;
  qx::Controller run;
  run.companions = &children;
  if (!qx::StartUp(run, tail)) return 0;

  if (qx::RunMainMenu(run) == qx::MenuExit::kSetup)
    HandOverToSetup(run.config.install_dir);
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return qx::RunProgram(Main, argc, argv); }
