// SPDX-License-Identifier: GPL-3.0-or-later
// The replay's bar of five buttons: what a key asks the replay to do.
#pragma once

#include <string>

namespace qx {

// The buttons, numbered as the bar's selection.
enum ReplayButton : int {
  kToStartButton = 1,  // "<<"
  kBackButton = 2,     // "<"
  kLeaveButton = 3,    // "Zurück", where the bar starts
  kForwardButton = 4,  // ">"
  kToEndButton = 5,    // ">>"
};

enum class ReplayAction {
  kIgnore,     // not a key of the bar: the bar is not drawn again
  kRedrawBar,  // the highlight moved
  kToStart,
  kBack,
  kForward,
  kToEnd,
  kLeave,  // Esc, or Enter on "Zurück"
};

struct ReplayStep {
  int selection = kLeaveButton;
  ReplayAction action = ReplayAction::kIgnore;
  bool operator==(const ReplayStep&) const = default;
};

// One key on the bar with the button `selection` highlighted.
ReplayStep StepReplayBar(int selection, const std::string& key);

}  // namespace qx
