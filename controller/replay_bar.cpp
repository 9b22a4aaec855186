// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/replay_bar.h"

#include "board_screen/selection_bar.h"

namespace qx {

namespace {

// Translates a key on the replay's bar into the new highlight and the action to carry out: StepBar
// decides what the key did, and ActionOf names the action of the highlighted button.
ReplayAction ActionOf(int button) {
  switch (button) {
    case kToStartButton:
      return ReplayAction::kToStart;
    case kBackButton:
      return ReplayAction::kBack;
    case kForwardButton:
      return ReplayAction::kForward;
    case kToEndButton:
      return ReplayAction::kToEnd;
    case kLeaveButton:
      return ReplayAction::kLeave;
    default:
      return ReplayAction::kRedrawBar;
  }
}

}  // namespace

ReplayStep StepReplayBar(int selection, const std::string& key) {
  const BarState bar = StepBar({selection, kToEndButton}, key);
  switch (bar.event) {
    case BarEvent::kMoved:
      // Only a move takes the selection from the bar; the other results hand back the one passed
      // in.
      return {bar.selection, ReplayAction::kRedrawBar};
    case BarEvent::kCancelled:
      return {selection, ReplayAction::kLeave};
    case BarEvent::kChosen:
      return {selection, ActionOf(selection)};
    case BarEvent::kIgnored:
      break;
  }
  return {selection, ReplayAction::kIgnore};
}

}  // namespace qx
