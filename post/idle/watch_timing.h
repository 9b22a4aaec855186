// SPDX-License-Identifier: GPL-3.0-or-later
// When a watch on the IMAP folder renews its IDLE and when it tries again
// after a failure: the same for the screen's watch and the service.
#pragma once

#include <chrono>

namespace qx::post {

// An IDLE is ended and started again after this time, as servers may end
// one after 30 minutes (RFC 2177); QX_IDLE_RENEW_SECONDS (a test knob,
// whole seconds up to that) makes it sooner.
std::chrono::seconds IdleRenewAfter();

// Seconds to wait before the next try after `failures` in a row: soon
// after a connection that worked went away, then less and less often.
int RetrySeconds(int failures);

}  // namespace qx::post
