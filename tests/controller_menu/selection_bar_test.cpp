// SPDX-License-Identifier: GPL-3.0-or-later
// The bars' key step: moving and wrapping the highlight, choosing and
// cancelling, by keyboard and pointer keys alike; and what the replay bar
// makes of a key on each of its buttons.
#include "board_screen/selection_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/replay_bar.h"
#include "platform/keys.h"

namespace qx {
namespace {

// One key pressed on a bar. Selections count from 1 to `entries`, and `next` is the highlight
// expected afterwards, which equals `selection` unless the event is kMoved.
struct BarCase {
  const char* what;
  int selection;
  int entries;
  std::string key;
  int next;
  BarEvent event;
};

// Each row starts from its own state, so rows can be added or reordered freely. Extended and
// pointer arrows must behave the same: right from 5 of 5 gives 1, left from 1 of 2 gives 2.
TEST(StepBarTest, KeysMoveWrapChooseAndCancel) {
  const std::vector<BarCase> cases = {
      {"right", 2, 6, ExtendedKey(kScanRight), 3, BarEvent::kMoved},
      {"left", 2, 6, ExtendedKey(kScanLeft), 1, BarEvent::kMoved},
      {"right from the last", 6, 6, ExtendedKey(kScanRight), 1,
       BarEvent::kMoved},
      {"left from the first", 1, 6, ExtendedKey(kScanLeft), 6,
       BarEvent::kMoved},
      {"pointer right", 5, 5, PointerKey(kScanRight), 1, BarEvent::kMoved},
      {"pointer left", 1, 2, PointerKey(kScanLeft), 2, BarEvent::kMoved},
      {"two entries wrap both ways", 2, 2, ExtendedKey(kScanRight), 1,
       BarEvent::kMoved},
      {"enter", 4, 6, kEnterKey, 4, BarEvent::kChosen},
      {"escape", 3, 5, kEscapeKey, 3, BarEvent::kCancelled},
      {"up", 3, 6, ExtendedKey(kScanUp), 3, BarEvent::kIgnored},
      {"down", 3, 6, PointerKey(kScanDown), 3, BarEvent::kIgnored},
      {"a letter M", 3, 6, "M", 3, BarEvent::kIgnored},
      {"tab", 3, 6, kTabKey, 3, BarEvent::kIgnored},
      {"nothing", 3, 6, "", 3, BarEvent::kIgnored},
  };
  for (const BarCase& c : cases) {
    SCOPED_TRACE(c.what);
    const BarState after = StepBar({c.selection, c.entries}, c.key);
    EXPECT_EQ(after.selection, c.next);
    // The entry count has to come back unchanged, since the next step wraps by it.
    EXPECT_EQ(after.entries, c.entries);
    EXPECT_EQ(after.event, c.event);
  }
}

// Covers one step past either end, 7 and 0 of 6, and the two end values themselves, which must
// stay as they are.
TEST(StepBarTest, WrapSelectionBringsOneStepTooFarBack) {
  EXPECT_EQ(WrapSelection(7, 6), 1);
  EXPECT_EQ(WrapSelection(0, 6), 6);
  EXPECT_EQ(WrapSelection(1, 6), 1);
  EXPECT_EQ(WrapSelection(6, 6), 6);
}

// `step` holds both the button highlighted after the key and the action the replay has to take.
struct ReplayCase {
  int selection;
  std::string key;
  ReplayStep step;
};

// Enter and Esc keep the highlight where it was, so Esc on the forward button leaves the replay
// with that button still selected. Arrows wrap between kToEndButton and kToStartButton.
TEST(StepReplayBarTest, EnterActsOnItsButtonEscLeavesArrowsRedraw) {
  const std::string right = ExtendedKey(kScanRight);
  const std::vector<ReplayCase> cases = {
      {kToStartButton, kEnterKey, {kToStartButton, ReplayAction::kToStart}},
      {kBackButton, kEnterKey, {kBackButton, ReplayAction::kBack}},
      {kLeaveButton, kEnterKey, {kLeaveButton, ReplayAction::kLeave}},
      {kForwardButton, kEnterKey, {kForwardButton, ReplayAction::kForward}},
      {kToEndButton, kEnterKey, {kToEndButton, ReplayAction::kToEnd}},
      {kForwardButton, kEscapeKey, {kForwardButton, ReplayAction::kLeave}},
      {kLeaveButton, right, {kForwardButton, ReplayAction::kRedrawBar}},
      {kToEndButton, right, {kToStartButton, ReplayAction::kRedrawBar}},
      {kToStartButton,
       PointerKey(kScanLeft),
       {kToEndButton, ReplayAction::kRedrawBar}},
      {kBackButton,
       ExtendedKey(kScanDown),
       {kBackButton, ReplayAction::kIgnore}},
      {kBackButton, " ", {kBackButton, ReplayAction::kIgnore}},
  };
  for (const ReplayCase& c : cases) {
    // The rows have no label, so the trace names button and key; PrintToString makes unprintable
    // key bytes readable.
    SCOPED_TRACE(testing::Message()
                 << c.selection << " key " << testing::PrintToString(c.key));
    EXPECT_EQ(StepReplayBar(c.selection, c.key), c.step);
  }
}

}  // namespace
}  // namespace qx
