#include "platform/child.h"
#include "platform/run_error.h"
#include "renderer/qxboard.h"

namespace {

int Main(int argc, char** argv) {
  return qx::RunQxboard(qx::CommandTail(argc, argv));
}

}  // namespace

int main(int argc, char** argv) { return qx::RunProgram(Main, argc, argv); }
