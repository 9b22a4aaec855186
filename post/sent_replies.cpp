// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/sent_replies.h"

#include <glib.h>

#include <algorithm>
#include <string_view>

#include "platform/dos_path.h"
#include "platform/host_file.h"
#include "platform/run_error.h"
#include "post/mail_decode.h"
#include "post/text_lines.h"

namespace qx::post {
namespace {

// Collects message files from the Autoexec directory and its sent subdirectory into one list
// ordered by time. ReadSentReplies resolves the DOS path, ReadDirectory picks the names and
// ReadReply parses each file. What cannot be resolved, listed or read is skipped without a report,
// so the caller gets whatever could be read, possibly nothing.
constexpr std::string_view kSuffix = ".msd";
constexpr std::string_view kRecipient = "Empfaenger:";
constexpr size_t kLimit = 4 << 20;  // far beyond any reply QUORAX writes

bool IsMessageFile(const std::string& name) {
  // The name must be longer than the suffix: this rules out a bare ".msd" and keeps the
  // subtraction below from wrapping.
  return name.size() > kSuffix.size() && name[0] != '.' &&
         g_ascii_strcasecmp(name.c_str() + name.size() - kSuffix.size(),
                            kSuffix.data()) == 0;
}

// The reply in one file, or false when it is not a message file.
bool ReadReply(const std::string& dir, const std::string& name,
               ReplyState state, SentReply& reply) {
  const std::string path = dir + "/" + name;
  std::vector<std::string> lines;
  try {
    lines = SplitTextLines(ReadHostFile(path, kLimit));
  } catch (const RunError&) {
    return false;
  }
  // The test for no lines has to come first, as lines[0] does not exist then.
  if (lines.empty() || g_ascii_strncasecmp(lines[0].c_str(), kRecipient.data(),
                                           kRecipient.size()) != 0) {
    return false;
  }
  reply.file_name = name;
  reply.recipient =
      TrimBlanks(std::string_view(lines[0]).substr(kRecipient.size()));
  // The first four lines are the head: of six lines, the fifth and sixth are copied; with four or
  // fewer the text stays empty.
  if (lines.size() > 4) reply.lines.assign(lines.begin() + 4, lines.end());
  reply.state = state;
  reply.time_s = HostFileModified(path);
  if (state == ReplyState::kSent) {
    // Cut by length, not by spelling, so "CHESS1.MSD" leads to "CHESS1.eml".
    const std::string kept =
        path.substr(0, path.size() - kSuffix.size()) + ".eml";
    if (HostFileSize(kept) >= 0) {
      try {
        const MailHeaders headers =
            DecodeMail(ReadHostFile(kept, kLimit)).headers;
        // A date of zero or less is not taken over, so the modification time still places the
        // reply in the order.
        if (headers.date_s > 0) reply.time_s = headers.date_s;
        reply.message_id = headers.message_id;
        reply.in_reply_to = headers.in_reply_to;
      } catch (const RunError&) {
        // The file's own time stands.
      }
    }
  }
  return true;
}

void ReadDirectory(const std::string& dir, ReplyState state,
                   std::vector<SentReply>& replies) {
  if (!HostDirectoryExists(dir)) return;
  std::vector<std::string> names;
  try {
    names = ListHostDirectory(dir);
  } catch (const RunError&) {
    return;
  }
  for (const std::string& name : names) {
    // A new object for each name, so nothing carries over from the file before.
    SentReply reply;
    if (IsMessageFile(name) && ReadReply(dir, name, state, reply))
      replies.push_back(std::move(reply));
  }
}

}  // namespace

std::vector<SentReply> ReadSentReplies(const std::string& crosspoint_dir) {
  std::vector<SentReply> replies;
  std::string autoexec;
  try {
    autoexec = ResolveDosPath(crosspoint_dir + "Autoexec");
  } catch (const RunError&) {
    return replies;
  }
  ReadDirectory(autoexec, ReplyState::kWaiting, replies);
  ReadDirectory(autoexec + "/sent", ReplyState::kSent, replies);
  // Stable, so among equal times the waiting replies stay ahead of the sent ones, as they were
  // read first.
  std::stable_sort(replies.begin(), replies.end(),
                   [](const SentReply& a, const SentReply& b) {
                     return a.time_s < b.time_s;
                   });
  return replies;
}

}  // namespace qx::post
