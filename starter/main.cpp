#include "platform/child.h"
#include "platform/run_error.h"
#include "starter/starter.h"

namespace {

int Main(int argc, char** argv) { return qx::RunStarter(qx::CommandTail(argc, argv)); }

}  // namespace

int main(int argc, char** argv) { return qx::RunProgram(Main, argc, argv); }
