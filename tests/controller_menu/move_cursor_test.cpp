// SPDX-License-Identifier: GPL-3.0-or-later
// The square cursor's step: number order through the rows, the four board
// edges, and keys that are no cursor keys.
#include "board_screen/move_cursor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"

namespace qx {
namespace {

struct CursorCase {
  int square;
  std::string key;
  CursorStep step;
};

TEST(StepCursorTest, ArrowsMoveInNumberOrderAndStopAtTheEdges) {
  const std::string right = ExtendedKey(kScanRight);
  const std::string left = ExtendedKey(kScanLeft);
  const std::string up = ExtendedKey(kScanUp);
  const std::string down = ExtendedKey(kScanDown);
  const std::vector<CursorCase> cases = {
      {57, right, {58, CursorOutcome::kMoved}},
      {8, right, {9, CursorOutcome::kMoved}},  // end of a row: next row
      {64, right, {64, CursorOutcome::kAtEdge}},
      {9, left, {8, CursorOutcome::kMoved}},
      {1, left, {1, CursorOutcome::kAtEdge}},
      {9, up, {1, CursorOutcome::kMoved}},
      {5, up, {5, CursorOutcome::kAtEdge}},
      {8, up, {8, CursorOutcome::kAtEdge}},
      {56, down, {64, CursorOutcome::kMoved}},
      {57, down, {57, CursorOutcome::kAtEdge}},
      {60, down, {60, CursorOutcome::kAtEdge}},
      // The pointer's keys and any two-character key with the scan code.
      {36, PointerKey(kScanUp), {28, CursorOutcome::kMoved}},
      {36, PointerKey(kScanLeft), {35, CursorOutcome::kMoved}},
      {36, "xP", {44, CursorOutcome::kMoved}},
      // No cursor keys.
      {36, kEnterKey, {36, CursorOutcome::kNoCursorKey}},
      {36, kEscapeKey, {36, CursorOutcome::kNoCursorKey}},
      {36, "M", {36, CursorOutcome::kNoCursorKey}},
      {36, ExtendedKey(kScanHome), {36, CursorOutcome::kNoCursorKey}},
      {36, "", {36, CursorOutcome::kNoCursorKey}},
  };
  for (const CursorCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.square << " key " << testing::PrintToString(c.key));
    EXPECT_EQ(StepCursor(c.square, c.key), c.step);
  }
}

}  // namespace
}  // namespace qx
