// SPDX-License-Identifier: GPL-3.0-or-later
// Kiwipete to depth 5, nearly 200 million leaves: seconds in an optimised
// build, too slow for the sanitizer build.
#include <gtest/gtest.h>

#include "chess/perft.h"
#include "chess/position.h"

namespace qx::chess {
namespace {

TEST(PerftDeep, KiwipeteDepthFive) {
  const auto kiwipete = Position::FromFen(
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
  ASSERT_TRUE(kiwipete);
  EXPECT_EQ(Perft(*kiwipete, 5), 193690690u);
}

}  // namespace
}  // namespace qx::chess
