// perft of the starting position on one core: the leaves, the time of the
// fastest of five runs and the nodes per second.
//
//   qx_perft_bench [DEPTH]   (default 5)
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "chess/perft.h"
#include "chess/position.h"

int main(int argc, char** argv) {
  const int depth = argc > 1 ? std::atoi(argv[1]) : 5;
  const qx::chess::Position start = qx::chess::Position::Start();
  double best_s = 1e9;
  unsigned long long nodes = 0;
  for (int run = 0; run < 5; ++run) {
    const auto begin = std::chrono::steady_clock::now();
    nodes = qx::chess::Perft(start, depth);
    const std::chrono::duration<double> took =
        std::chrono::steady_clock::now() - begin;
    if (took.count() < best_s) best_s = took.count();
  }
  std::printf("perft(%d) = %llu in %.4f s: %.1f million nodes/s\n", depth,
              nodes, best_s, nodes / best_s / 1e6);
  return 0;
}
