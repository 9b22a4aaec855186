// SPDX-License-Identifier: GPL-3.0-or-later
#include "chess/bitboard.h"

namespace qx::chess {
namespace {

// Works out at compile time, for each pair of squares on a common rank, file or diagonal, the
// squares between them and the whole line; other pairs keep empty sets.
struct LineTables {
  std::array<std::array<Bitboard, 64>, 64> between{};
  std::array<std::array<Bitboard, 64>, 64> line{};
};

constexpr LineTables MakeLineTables() {
  LineTables t{};
  for (Square a = 0; a < 64; ++a) {
    for (int d = 0; d < tables::kDirections; ++d) {
      const int opposite = (d + 4) % tables::kDirections;
      const Bitboard through =
          tables::kRays[d][a] | tables::kRays[opposite][a] | Bit(a);
      Bitboard ray = tables::kRays[d][a];
      while (ray) {
        const Square b = PopLowest(ray);
        t.line[a][b] = through;
        // From a1 to d1 the east ray b1..h1 loses e1..h1 and d1 itself, which leaves b1 and c1.
        t.between[a][b] = tables::kRays[d][a] & ~tables::kRays[d][b] & ~Bit(b);
      }
    }
  }
  return t;
}

constexpr LineTables kLines = MakeLineTables();

}  // namespace

Bitboard Between(Square a, Square b) { return kLines.between[a][b]; }
Bitboard LineThrough(Square a, Square b) { return kLines.line[a][b]; }

}  // namespace qx::chess
