// SPDX-License-Identifier: GPL-3.0-or-later
// The move generator against the published perft counts of the standard
// test positions.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "chess/perft.h"
#include "chess/position.h"

namespace qx::chess {
namespace {

// Counts the leaves of the move tree for known positions and compares them with fixed totals,
// depth by depth. A fault in generating, playing or rejecting moves shows up as a wrong count, and
// the first depth that differs narrows down where to look.
struct PerftCase {
  const char* name;
  const char* fen;
  std::vector<uint64_t> counts;  // depth 1, 2, ...
};

// The two promotion positions are one position with the colours swapped, so their counts must be
// equal; a difference points to code that treats White and Black unlike.
const PerftCase kCases[] = {
    {"start",
     "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
     {20, 400, 8902, 197281, 4865609}},
    {"kiwipete",
     "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
     {48, 2039, 97862, 4085603}},
    {"rook_endgame",
     "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
     {14, 191, 2812, 43238, 674624}},
    {"promotions",
     "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
     {6, 264, 9467, 422333}},
    {"promotions_mirrored",
     "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1",
     {6, 264, 9467, 422333}},
    {"discovered_check",
     "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
     {44, 1486, 62379, 2103487}},
    {"middle_game",
     "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 "
     "10",
     {46, 2079, 89890, 3894594}},
};

TEST(Perft, PublishedCountsOfTheStandardPositions) {
  for (const PerftCase& c : kCases) {
    const auto position = Position::FromFen(c.fen);
    ASSERT_TRUE(position) << c.name;
    // Depth starts at 1 while the vector starts at 0, hence the index depth - 1.
    for (size_t depth = 1; depth <= c.counts.size(); ++depth) {
      EXPECT_EQ(Perft(*position, static_cast<int>(depth)), c.counts[depth - 1])
          << c.name << " depth " << depth;
    }
  }
}

}  // namespace
}  // namespace qx::chess
