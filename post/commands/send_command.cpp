// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/console.h"
#include "post/commands/cli.h"
#include "post/commands/commands.h"
#include "post/outbox/send_run.h"
#include "post/outbox/send_stop.h"

namespace qx::post {

int SendCommand(const PostConfig& config, SendReport report) {
  DeferStopSignals();
  const SendRun run = SendWaiting(config);
  if (report == SendReport::kOneLine) {
    const std::string line = SendSummary(run);
    if (run.Failed()) {
      ErrorLine("qxpost: " + line);
    } else {
      ConsoleLine(line);
    }
    return run.Failed() ? kExitFailed : kExitOk;
  }
  if (run.files.empty()) ConsoleLine("Nichts zu senden in " + run.outbox);
  for (const FileResult& file : run.files) {
    if (file.outcome == Outcome::kKept) {
      ErrorLine("qxpost: " + FileLine(file));
    } else {
      ConsoleLine(FileLine(file));
    }
  }
  for (const std::string& name : run.copies.late)
    ConsoleLine(name + " jetzt auch im Ordner " + run.copies.folder +
                " abgelegt");
  const std::string missed = MissedCopiesText(run.copies);
  if (!missed.empty()) ErrorLine("qxpost: " + missed);
  return run.Failed() ? kExitFailed : kExitOk;
}

}  // namespace qx::post
