// SPDX-License-Identifier: GPL-3.0-or-later
// perft of the starting position on one core: the leaves, the time of the
// fastest of five runs and the nodes per second.
//
//   qx_perft_bench [DEPTH]   (default 5)
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "chess/perft.h"
#include "chess/position.h"

int main(int argc, char** argv) {
  int depth = 5;
  if (argc > 1) {
    const char* end = argv[1] + std::strlen(argv[1]);
    const auto [stop, error] = std::from_chars(argv[1], end, depth);
    if (error != std::errc() || stop != end || depth < 0) {
      std::fprintf(stderr, "usage: qx_perft_bench [DEPTH]\n");
      return 2;
    }
  }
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
