// SPDX-License-Identifier: GPL-3.0-or-later
// Where the block's reader stops a program: a block cut off where a line
// must follow, and a move list far beyond any game.
#include "formats/game_block.h"

#include <gtest/gtest.h>

#include "platform/run_error.h"
#include "tests/support/drive_test.h"

namespace qx {
namespace {

using testing::CrLf;

std::string Header(const std::string& announcement, const std::string& side) {
  return CrLf({"*** QUORAX DatFile Begin ***", announcement, "Hallo",
               "gegner@example.de", side});
}

TEST(GameBlock, EndOfFileInTheHeaderOrAfterAFromLineIsAnError) {
  const std::string cases[] = {
      CrLf({"*** QUORAX DatFile Begin ***", " 0 ", "Hallo"}),
      CrLf({"*** QUORAX DatFile Begin ***", " 0 ", "Hallo", "a@b"}),
      Header(" 0 ", "2") + CrLf({"#1", "*53"}),
      Header(" 0 ", "2") + CrLf({"#1", "*53", "", ""}),
  };
  for (const std::string& mail : cases) {
    try {
      ReadGameBlock(mail);
      ADD_FAILURE() << "no error for: " << mail;
    } catch (const RunError& error) {
      EXPECT_EQ(error.number(), ErrorNo::kInputPastEnd) << mail;
    }
  }
}

// A move list far longer than any game is refused instead of filling memory.
TEST(GameBlock, MoveListBeyondTwoMillionLinesIsRefused) {
  std::string mail = Header(" 0 ", "2");
  for (int i = 0; i <= 2'000'000; ++i) mail += "#\r\n";
  try {
    ReadGameBlock(mail);
    ADD_FAILURE() << "no error";
  } catch (const RunError& error) {
    EXPECT_EQ(error.number(), ErrorNo::kOutOfMemory);
  }
}

}  // namespace
}  // namespace qx
