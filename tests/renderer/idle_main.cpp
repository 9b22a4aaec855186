// A program linked like qxboard that takes its command tail and does nothing
// else: the baseline of the renderer's start-up benchmark
// (scripts/bench.d/qxboard_temp.sh).
#include "platform/child.h"

int main(int argc, char** argv) {
  return qx::CommandTail(argc, argv).size() > 1000000 ? 1 : 0;
}
