// SPDX-License-Identifier: GPL-3.0-or-later
// What a key does on the post office's screen, and the one poll that turns
// the mouse into keys the way QUORAX's menu does.
#pragma once

#include <optional>
#include <string>

#include "post/screen/list_view.h"

namespace qx::post {

enum class Action {
  kNone,
  kMove,  // with the movement
  kOpen,  // Enter: the game or mail under the cursor in QUORAX
  kFetch,
  kSend,      // what waits in the outbox
  kShowText,  // the mail's text, or a game's turns
  kNewGame,
  kAnalyse,  // the analysis board of the game under the cursor
  kSetUp,    // E: the first start's setup, where drive C is not ready
  kQuit,
};

struct KeyAction {
  Action action = Action::kNone;
  Move move = Move::kDown;
  bool operator==(const KeyAction&) const = default;
};

// A key as the keyboard gives it: one character, or two for an extended key
// (only the second character, the scan code, counts).
KeyAction ActionOfKey(const std::string& key);

// Reads the keyboard without waiting; a pointer movement of more than 19
// units up or down from the rest position (100, 100) gives Up or Down and
// puts the pointer back, the left button gives Enter and the right button
// Esc, each followed by a pause of 0.17 seconds. After a while without
// any input a poll sleeps about 10 ms, so that the idle screen costs next
// to nothing.
std::string PollScreenKey();

}  // namespace qx::post
