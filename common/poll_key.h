// SPDX-License-Identifier: GPL-3.0-or-later
// The pointer as the programs read it, and PollKey: one poll of the keyboard
// in which pointer movements and buttons stand in for keys, as QUORAX's
// screens and the post office's list use it.
#pragma once

#include <string>

namespace qx {

// Pointer (mouse driver functions 3 and 4). Without a mouse the pointer
// rests at (100, 100) and no button is down.
void SetPointer(int x, int y);
int PointerX();
int PointerY();
bool LeftButton();
bool RightButton();

// One use of PollKey: which pointer events stand in for keys there. A use
// names its pause and whatever else differs from the defaults: no movement
// read, the bounds 81 and 119 around the rest position, the left button as
// Enter, no right button.
struct PollUse {
  bool vertical = false;
  bool horizontal = false;
  int lower = 81;           // a pointer coordinate below this gives Up / Left
  int upper = 119;          // above this gives Down / Right
  bool left_button = true;  // gives Enter
  std::string right_button_key{};  // "" = right button not used
  float pause_s = 0.15f;           // after a button
};

// One poll: a key, a pointer movement or a button as a key, possibly "". A
// movement puts the pointer back to (100, 100); a later rule overwrites an
// earlier one in the same poll.
std::string PollKey(const PollUse& use);

// PollKey for a screen that waits for keys while it does other work: once
// about 100 polls in a row (some 100 ms) brought nothing, each poll sleeps
// 10 ms as well, so that an idle screen costs next to nothing.
class IdlePoller {
 public:
  std::string Poll(const PollUse& use);

 private:
  int empty_polls_ = 0;
};

}  // namespace qx
