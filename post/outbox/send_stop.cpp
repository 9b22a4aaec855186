// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/outbox/send_stop.h"

#include <csignal>

namespace qx::post {
namespace {

volatile std::sig_atomic_t g_stop_requested = 0;

void OnStop(int) { g_stop_requested = 1; }

}  // namespace

void DeferStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStop;
  // The transfer under way goes on: its calls are begun again.
  action.sa_flags = SA_RESTART;
  ::sigemptyset(&action.sa_mask);
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
}

bool StopRequested() { return g_stop_requested != 0; }

}  // namespace qx::post
