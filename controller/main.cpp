#include <string>

#include "controller/companions.h"
#include "controller/controller.h"
#include "controller/main_menu.h"
#include "controller/startup.h"
#include "platform/child.h"
#include "platform/machine.h"
#include "platform/run_error.h"
#ifdef QX_HAVE_WINDOW
#include "platform/window/window.h"
#endif

namespace {

int Main(int argc, char** argv) {
  const std::string tail = qx::CommandTail(argc, argv);
  qx::Machine::Get();
#ifdef QX_HAVE_WINDOW
  // A run started by the user shows its own window; one started on a
  // machine that already exists (QUORAX_PC set) draws onto that machine.
  if (!qx::MailPathFromTail(tail).empty()) qx::OpenWindow();
#endif

  qx::ChildCompanions children;
  qx::Controller run;
  run.companions = &children;
  if (!qx::StartUp(run, tail)) return 0;

  if (qx::RunMainMenu(run) == qx::MenuExit::kSetup) {
    qx::Exec(run.config.install_dir + "QRXSETUP.EXE");
    throw qx::RunError(qx::ErrorNo::kFileNotFound,
                       run.config.install_dir + "QRXSETUP.EXE");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return qx::RunProgram(Main, argc, argv); }
