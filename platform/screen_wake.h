// SPDX-License-Identifier: GPL-3.0-or-later
// Waking the program that shows the machine's screen when another program of
// the run changes it. The presenter sleeps without a timer while a child
// runs; a program that draws bumps the screen's activity count and, when the
// presenter has said it sleeps, sends one datagram to the presenter's socket
// (an abstract Unix socket named by a token in the machine file).
#pragma once

#include <cstdint>

#include "platform/machine_state.h"

namespace qx {

// Counts a visible change of the screen, and wakes a presenter that sleeps
// until the next one. Cheap when nobody sleeps: one atomic add and a load.
void NoteScreenChange(MachineState& state);

// The presenter's side. Binds a fresh socket and sets `token` to its name;
// returns the socket (non-blocking, close-on-exec) or -1 when there is none
// (the presenter then has to look at the screen on a timer).
int BindScreenWake(uint64_t& token);

// Says that the presenter with the socket `token` goes to sleep having
// shown the screen at the activity count `shown`. False (and nothing armed)
// when the screen has changed since: the presenter must not sleep. Each
// arming wakes the socket at most once.
bool ArmScreenWake(MachineState& state, uint64_t shown, uint64_t token);

// The presenter is awake again: no program needs to wake it.
void DisarmScreenWake(MachineState& state);

// Reads every datagram waiting on the presenter's socket.
void DrainScreenWake(int fd);

}  // namespace qx
