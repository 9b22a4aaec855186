// The user's replies as QUORAX left them on the drive: those waiting in
// Autoexec\ and those already sent in Autoexec\sent\.
#pragma once

#include <string>
#include <vector>

namespace qx::post {

enum class ReplyState { kWaiting, kSent };

struct SentReply {
  std::string file_name;            // e.g. "REPLY01.MSD"
  std::string recipient;            // line 1
  std::vector<std::string> lines;   // the text from line 5 on, code page 437
  long long time_s = 0;             // when it was sent, or written when waiting
  ReplyState state = ReplyState::kWaiting;
};

// The .msd files of Autoexec\ and Autoexec\sent\ below the CrossPoint
// directory (a DOS path ending in '\'), oldest first. A missing directory
// holds no replies; an unreadable file is skipped.
std::vector<SentReply> ReadSentReplies(const std::string& crosspoint_dir);

}  // namespace qx::post
