#include "common/start_hint.h"
#include "platform/child.h"
#include "platform/run_error.h"

namespace {

int Main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  qx::PrintStartHint();
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return qx::RunProgram(Main, argc, argv); }
