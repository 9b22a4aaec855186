// SPDX-License-Identifier: GPL-3.0-or-later
// A stop asked for while replies go out (SIGTERM from a service's stop,
// SIGINT from the terminal): the reply under way is finished, sent and
// moved to sent\, and no other is begun. Ended in the middle, the server
// could have taken a reply whose file still waits, and the next send would
// send it a second time.
#pragma once

namespace qx::post {

// From now on SIGTERM and SIGINT only ask for the stop.
void DeferStopSignals();

// Whether a stop has been asked for since DeferStopSignals.
bool StopRequested();

}  // namespace qx::post
