// SPDX-License-Identifier: GPL-3.0-or-later
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <string_view>

#include "platform/console.h"
#include "platform/run_error.h"
#include "post/commands/cli.h"
#include "post/commands/commands.h"
#include "post/idle/imap_idle.h"
#include "post/idle/watch_lines.h"
#include "post/idle/watch_timing.h"
#include "post/mail/charset.h"
#include "post/step.h"
#include "post/transport/credentials.h"

namespace qx::post {
namespace {

// Sleeps, unless standard output hangs up first: true then.
bool SleepUnlessHungUp(int seconds) {
  const auto end =
      std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd out{STDOUT_FILENO, 0, 0};
    const int ready = ::poll(&out, 1, static_cast<int>(left.count()));
    if (ready > 0 && (out.revents & (POLLERR | POLLHUP)) != 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
}

// Where the folder stood at the last EXAMINE.
struct FolderMark {
  uint64_t uidvalidity = 0;
  uint64_t uidnext = 0;
};

}  // namespace

int WatchCommand(const PostConfig& config) {
  if (config.imap.url.empty()) {
    throw PostError("Empfang",
                    "kein [imap] url in post.conf (watch braucht "
                    "einen IMAP-Server)");
  }
  const std::chrono::seconds renew_after = IdleRenewAfter();
  std::optional<FolderMark> seen;
  int failures = 0;
  auto retry = [&](const std::string& why) {
    const int seconds = RetrySeconds(failures++);
    ConsoleLine(WatchLineText(
        WatchEvent::kTrouble,
        why + "; neuer Versuch in " + std::to_string(seconds) + " s"));
    return !SleepUnlessHungUp(seconds);
  };
  for (;;) {
    try {
      ImapIdle idle(config.imap, renew_after);
      const std::string where =
          idle.Server() + " " + Utf8ToCp437(idle.Folder());
      // The password again at each connection, as each fetch asks for it.
      if (!idle.Open(
              ResolveCredentials(AccountOf(config.imap), idle.Server()))) {
        ErrorLine("qxpost: " + idle.Server() + " bietet kein IDLE an");
        return kExitNoIdle;
      }
      // What came while no connection waited is news as well (after failed
      // first tries: anything might have).
      const FolderMark now{idle.folder().uidvalidity(),
                           idle.folder().uidnext()};
      const bool missed = seen ? now.uidvalidity != seen->uidvalidity ||
                                     now.uidnext > seen->uidnext
                               : failures > 0;
      seen = now;
      failures = 0;
      ConsoleLine(WatchLineText(WatchEvent::kWaiting, where));
      if (missed) ConsoleLine(WatchLineText(WatchEvent::kNewMail, where));
      while (idle.Wait(STDOUT_FILENO) == ImapIdle::Woken::kNewMail)
        ConsoleLine(WatchLineText(WatchEvent::kNewMail, where));
      return kExitOk;
    } catch (const PostError& error) {
      if (!retry(error.what())) return kExitOk;
    } catch (const RunError& error) {
      if (!retry(RunErrorText(error))) return kExitOk;
    }
  }
}

}  // namespace qx::post
