// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/screen/screen_keys.h"

#include "common/poll_key.h"
#include "platform/keys.h"

namespace qx::post {
namespace {

// QUORAX's main menu, up and down only: the list has no left and right.
const PollUse kListUse{
    .vertical = true, .right_button_key = kEscapeKey, .pause_s = 0.17f};

// One poller serves all calls of PollScreenKey, so what it keeps between polls outlives the single
// call.
IdlePoller g_poller;

}  // namespace

KeyAction ActionOfKey(const std::string& key) {
  // Two characters are judged by the second alone; the cast keeps a code above 127 from going
  // negative where char is signed.
  if (key.size() == 2) {
    switch (static_cast<unsigned char>(key[1])) {
      case kScanUp:
        return {Action::kMove, Move::kUp};
      case kScanDown:
        return {Action::kMove, Move::kDown};
      case kScanPageUp:
        return {Action::kMove, Move::kPageUp};
      case kScanPageDown:
        return {Action::kMove, Move::kPageDown};
      case kScanHome:
        return {Action::kMove, Move::kHome};
      case kScanEnd:
        return {Action::kMove, Move::kEnd};
      default:
        // An unknown scan code gives kNone, and the kDown left in `move` then means nothing.
        return {};
    }
  }
  // Empty and longer strings end here as kNone, so key[0] below is the whole key.
  if (key.size() != 1) return {};
  switch (key[0]) {
    case kCodeEnter:
      return {Action::kOpen};
    case kCodeEscape:
      return {Action::kQuit};
    // Letters count in both cases, so Caps Lock changes nothing.
    case 'h':
    case 'H':
      return {Action::kFetch};
    case 's':
    case 'S':
      return {Action::kSend};
    case 't':
    case 'T':
      return {Action::kShowText};
    case 'n':
    case 'N':
      return {Action::kNewGame};
    case 'a':
    case 'A':
      return {Action::kAnalyse};
    case 'e':
    case 'E':
      return {Action::kSetUp};
    default:
      return {};
  }
}

std::string PollScreenKey() { return g_poller.Poll(kListUse); }

}  // namespace qx::post
