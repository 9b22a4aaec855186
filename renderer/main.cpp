#include "common/start_hint.h"
#include "platform/child.h"
#include "platform/machine.h"
#include "platform/run_error.h"
#include "renderer/qxboard.h"

namespace {

int Main(int argc, char** argv) {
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
