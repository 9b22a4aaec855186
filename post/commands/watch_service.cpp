// SPDX-License-Identifier: GPL-3.0-or-later
// "qxpost watch": the post office without a window, as a user's service. It
// waits for new mail with IDLE (else looks every check_minutes), then
// fetches and sends what waits, each as a run of this program of its own
// (a failure or a kill of one never takes the service along), and says
// each thing that happens in one line on standard error, the journal's.
// SIGTERM and SIGINT end it between two steps, or its wait at once.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/run_error.h"
#include "post/commands/cli.h"
#include "post/commands/commands.h"
#include "post/idle/imap_idle.h"
#include "post/idle/watch_lines.h"
#include "post/idle/watch_timing.h"
#include "post/mail/charset.h"
#include "post/screen/post_job.h"
#include "post/step.h"
#include "post/transport/credentials.h"

namespace qx::post {
namespace {

// The pipe a stopping signal writes into: the waits watch its reading end.
int g_stop_pipe[2] = {-1, -1};

void OnStopSignal(int) {
  const char byte = 1;
  (void)!::write(g_stop_pipe[1], &byte, 1);
}

// Installs the handler of SIGTERM and SIGINT; returns the fd to watch.
int WatchStopSignals() {
  if (g_stop_pipe[0] < 0 && ::pipe2(g_stop_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
    throw PostError("watch", "keine Pipe f\x81r die Signale");
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  ::sigemptyset(&action.sa_mask);
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
  return g_stop_pipe[0];
}

bool Stopped(int stop_fd) {
  pollfd stop{stop_fd, POLLIN, 0};
  return ::poll(&stop, 1, 0) > 0;
}

// Waits `seconds`, or less when a stop comes: true then.
bool SleepUnlessStopped(int stop_fd, int seconds) {
  const auto end =
      std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd stop{stop_fd, POLLIN, 0};
    const int ready = ::poll(&stop, 1, static_cast<int>(left.count()));
    if (ready > 0) return true;
  }
}

void Log(const std::string& line) { ErrorLine(line); }

// Runs "qxpost COMMAND" and logs each line it writes after `word`; false
// when a stop came meanwhile (the run is ended then).
bool RunLogged(const PostConfig& config,
               const std::vector<std::string>& command, const std::string& word,
               int stop_fd) {
  PostJob job;
  if (!job.Start(config.path, command)) {
    Log(word + ": l\x84sst sich nicht starten");
    return true;
  }
  for (;;) {
    const bool ended = job.Poll();
    for (const std::string& line : job.TakeLines()) Log(word + ": " + line);
    if (ended) return true;
    pollfd stop{stop_fd, POLLIN, 0};
    if (::poll(&stop, 1, 100) > 0) return false;
  }
}

// One round: what came is fetched, what waits is sent.
bool FetchAndSend(const PostConfig& config, int stop_fd) {
  return RunLogged(config, {"fetch"}, "holen", stop_fd) &&
         RunLogged(config, {"send", "--summary"}, "senden", stop_fd);
}

// Rounds every check_minutes, for a server without IDLE; returns at a stop.
int CheckEveryFewMinutes(const PostConfig& config, int stop_fd) {
  const int minutes = std::max(1, config.imap.check_minutes);
  Log(WatchLineText(WatchEvent::kWaiting,
                    "ohne IDLE, alle " + std::to_string(minutes) + " Min"));
  while (!SleepUnlessStopped(stop_fd, minutes * 60)) {
    if (!FetchAndSend(config, stop_fd)) break;
  }
  return kExitOk;
}

// Waits in IDLE, a round at each news, until a stop; false at once when
// the server offers no IDLE. Throws when the connection fails.
bool WaitInIdle(const PostConfig& config, int stop_fd, int& failures) {
  ImapIdle idle(config.imap, IdleRenewAfter());
  const std::string where = idle.Server() + " " + Utf8ToCp437(idle.Folder());
  if (!idle.Open(ResolveCredentials(AccountOf(config.imap), idle.Server())))
    return false;
  failures = 0;
  Log(WatchLineText(WatchEvent::kWaiting, where));
  while (idle.Wait(stop_fd) == ImapIdle::Woken::kNewMail) {
    Log(WatchLineText(WatchEvent::kNewMail, where));
    if (!FetchAndSend(config, stop_fd)) break;
  }
  return true;
}

}  // namespace

int WatchService(const PostConfig& config) {
  if (config.imap.url.empty()) {
    throw PostError("Empfang",
                    "kein [imap] url in post.conf (watch braucht "
                    "einen IMAP-Server)");
  }
  const int stop_fd = WatchStopSignals();
  // What came while nothing watched.
  bool stopped = !FetchAndSend(config, stop_fd);
  for (int failures = 0; !stopped && !Stopped(stop_fd);) {
    try {
      const bool idle = config.imap.new_mail == NewMailWait::kIdle;
      if (!idle || !WaitInIdle(config, stop_fd, failures)) {
        if (idle) {
          Log(WatchLineText(WatchEvent::kTrouble,
                            "der Server bietet kein IDLE an"));
        }
        CheckEveryFewMinutes(config, stop_fd);
      }
      break;
    } catch (const PostError& error) {
      const int seconds = RetrySeconds(failures++);
      Log(WatchLineText(WatchEvent::kTrouble,
                        std::string(error.what()) + "; neuer Versuch in " +
                            std::to_string(seconds) + " s"));
      stopped = SleepUnlessStopped(stop_fd, seconds);
      // Mail may have come while the connection was gone.
      if (!stopped) stopped = !FetchAndSend(config, stop_fd);
    } catch (const RunError& error) {
      const int seconds = RetrySeconds(failures++);
      Log(WatchLineText(WatchEvent::kTrouble, RunErrorText(error)));
      stopped = SleepUnlessStopped(stop_fd, seconds);
    }
  }
  Log("endet");
  return kExitOk;
}

}  // namespace qx::post
