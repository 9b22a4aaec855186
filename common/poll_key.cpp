// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/poll_key.h"

#include "common/pause.h"
#include "platform/input.h"
#include "platform/keys.h"

namespace qx {

namespace {

// Turns keyboard and mouse into one stream of key strings: PollKey reads the keyboard first, then
// lets pointer movements and buttons overwrite that key, and IdlePoller adds sleep after a long
// empty run. Without a mouse the rest position lies inside the default bounds, so no movement key
// arises.
constexpr int kRestX = 100;
constexpr int kRestY = 100;

// Empty polls in a row (about 1 ms each) after which a poll sleeps longer.
constexpr int kPollsBeforeIdle = 100;
constexpr double kIdleSleep = 0.01;

}  // namespace

void SetPointer(int x, int y) {
  if (MousePresent()) SetMousePosition(x, y);
}

int PointerX() { return MousePresent() ? MouseX() : kRestX; }

int PointerY() { return MousePresent() ? MouseY() : kRestY; }

bool LeftButton() { return MousePresent() && MouseLeft(); }

bool RightButton() { return MousePresent() && MouseRight(); }

std::string PollKey(const PollUse& use) {
  std::string key = ReadKeyNoWait();
  if (use.vertical) {
    // With the default bounds, y = 120 gives Down; putting the pointer back at 100 means the next
    // step needs another 20 units of movement.
    if (PointerY() > use.upper) {
      key = PointerKey(kScanDown);
      SetPointer(kRestX, kRestY);
    }
    if (PointerY() < use.lower) {
      key = PointerKey(kScanUp);
      SetPointer(kRestX, kRestY);
    }
  }
  if (use.horizontal) {
    if (PointerX() > use.upper) {
      key = PointerKey(kScanRight);
      SetPointer(kRestX, kRestY);
    }
    if (PointerX() < use.lower) {
      key = PointerKey(kScanLeft);
      SetPointer(kRestX, kRestY);
    }
  }
  if (use.left_button && LeftButton()) {
    key = kEnterKey;
    // Keeps a held button from giving a key on every poll.
    Pause(use.pause_s);
  }
  if (!use.right_button_key.empty() && RightButton()) {
    key = use.right_button_key;
    Pause(use.pause_s);
  }
  return key;
}

std::string IdlePoller::Poll(const PollUse& use) {
  std::string key = PollKey(use);
  if (!key.empty()) {
    // Any key restarts the count, so the extra sleep begins with the 101st empty poll in a row.
    empty_polls_ = 0;
  } else if (++empty_polls_ > kPollsBeforeIdle) {
    IdleWait(kIdleSleep);
  }
  return key;
}

}  // namespace qx
