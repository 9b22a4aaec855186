// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/games/drive_games.h"

#include <chrono>

#include "common/config.h"
#include "platform/run_error.h"
#include "post/games/sent_replies.h"

namespace qx::post {

// Gathers what the game book is built from: the stored mails, the user's replies from the
// configured folder, and the current time.
long long NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

GameBook LoadGameBook(const std::vector<StoreEntry>& mails) {
  std::vector<SentReply> replies;
  try {
    replies = ReadUserReplies(ReadConfig(ConfigReader::kQuorax).crosspoint_dir);
  } catch (const RunError& error) {
    // A missing file or folder means no replies yet; other errors go on to the caller.
    if (error.number() != ErrorNo::kFileNotFound &&
        error.number() != ErrorNo::kPathNotFound)
      throw;
  }
  return BuildGameBook(mails, replies, NowSeconds());
}

}  // namespace qx::post
