// SPDX-License-Identifier: GPL-3.0-or-later
// The move list as the turns the rules of chess replay.
#include "formats/turn_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace qx {
namespace {

TEST(TurnList, MoveListBecomesTurnsAsTheReaderReadsIt) {
  using chess::Colour;
  const std::vector<chess::RecordTurn> turns =
      RecordTurns({"*53", "37", "#2", "**28", "0", "*37", "28", "#3", "*61",
                   "63", "*64", "62", "#4", "**", "70", "*"});
  ASSERT_EQ(turns.size(), 4u);
  // Records before the first "#" line form turn 0.
  EXPECT_EQ(turns[0].number, 0);
  ASSERT_EQ(turns[0].records.size(), 1u);
  EXPECT_EQ(turns[0].records[0].colour, Colour::kWhite);
  EXPECT_EQ(turns[0].records[0].from, 53);
  EXPECT_EQ(turns[0].records[0].to, 37);
  EXPECT_EQ(turns[1].number, 2);
  ASSERT_EQ(turns[1].records.size(), 2u);
  EXPECT_EQ(turns[1].records[0].colour, Colour::kBlack);
  EXPECT_EQ(turns[1].records[0].from, 28);
  EXPECT_EQ(turns[1].records[0].to, 0);
  EXPECT_EQ(turns[2].records.size(), 2u);
  EXPECT_EQ(turns[2].records[1].from, 64);
  // "**" alone is slot 0, a number past 65 is no slot; a from-line without
  // its to-line is no record.
  ASSERT_EQ(turns[3].records.size(), 1u);
  EXPECT_EQ(turns[3].records[0].from, 0);
  EXPECT_EQ(turns[3].records[0].to, -1);
}

TEST(TurnList, TheFirstTurnsAreTheStartOfAllTurns) {
  const LineList lines = {"*53", "37", "#2",  "**28", "0",  "*37",
                          "28",  "#3", "*61", "63",   "#4", "*"};
  const std::vector<chess::RecordTurn> all = RecordTurns(lines);
  for (size_t limit = 0; limit <= all.size() + 1; ++limit) {
    bool complete = false;
    const std::vector<chess::RecordTurn> first =
        RecordTurns(lines, limit, complete);
    EXPECT_EQ(complete, limit >= all.size()) << limit;
    ASSERT_EQ(first.size(), std::min(limit, all.size())) << limit;
    for (size_t i = 0; i < first.size(); ++i) {
      EXPECT_EQ(first[i].number, all[i].number);
      EXPECT_EQ(first[i].records.size(), all[i].records.size());
    }
  }
}

}  // namespace
}  // namespace qx
