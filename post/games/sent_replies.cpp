// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/games/sent_replies.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <utility>

#include "common/config.h"
#include "common/text_lines.h"
#include "formats/game_block.h"
#include "formats/message_file.h"
#include "platform/dos_path.h"
#include "platform/host_file.h"
#include "platform/run_error.h"
#include "post/mail/charset.h"
#include "post/mail/mail_decode.h"
#include "post/store/store.h"

namespace qx::post {
namespace {

// Gathers the user's replies from the drive into one list of SentReply. ReadSentReplies takes the
// waiting and the sent message files through ReadDirectory and ReadReply, and ReadFetchedReplies
// decodes stored mails. ReadUserReplies joins both, drops copies by Message-ID and sorts by time;
// LatestReplyText searches that list. A RunError while one file is read or decoded affects that
// entry alone, and the others are still read.
constexpr size_t kLimit = 4 << 20;  // far beyond any reply QUORAX writes

// The reply in one file, or false when it is not a message file.
bool ReadReply(const std::string& dir, const std::string& name,
               ReplyState state, SentReply& reply) {
  const std::string path = dir + "/" + name;
  MessageFile file;
  try {
    file = ParseMessageFile(ReadHostFile(path, kLimit));
  } catch (const RunError&) {
    return false;
  }
  if (!file.readable) return false;
  reply.file_name = name;
  reply.recipient = std::move(file.recipient);
  reply.lines = std::move(file.text);
  reply.state = state;
  // The fallback time, replaced below when a kept message has a usable Date.
  reply.time_s = HostFileModified(path);
  if (state == ReplyState::kSent) {
    // Cuts the suffix by length, so its letter case does not matter: "chess1.MSD" leads to
    // "chess1.eml". The name must end in that suffix, which ReadDirectory checks before it calls
    // ReadReply.
    const std::string kept =
        path.substr(0, path.size() - kMessageFileSuffix.size()) + ".eml";
    if (HostFileSize(kept) >= 0) {
      try {
        const MailHeaders headers =
            DecodeMail(ReadHostFile(kept, kLimit)).headers;
        // A message without a Date keeps the file's time but still supplies its ids, which link
        // the reply to its game.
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
    // A new record for each name, since the one before may have been moved into the list.
    SentReply reply;
    if (IsMessageFileName(name) && ReadReply(dir, name, state, reply))
      replies.push_back(std::move(reply));
  }
}

void SortByTime(std::vector<SentReply>& replies) {
  // Stable, so replies of equal time keep the order in which they were read: waiting, sent, then
  // fetched.
  std::stable_sort(replies.begin(), replies.end(),
                   [](const SentReply& a, const SentReply& b) {
                     return a.time_s < b.time_s;
                   });
}

}  // namespace

std::vector<SentReply> ReadSentReplies(const std::string& crosspoint_dir) {
  std::vector<SentReply> replies;
  std::string autoexec;
  try {
    // The name is appended without a separator, so crosspoint_dir must bring its own backslash.
    autoexec = ResolveDosPath(crosspoint_dir + "Autoexec");
  } catch (const RunError&) {
    return replies;
  }
  ReadDirectory(autoexec, ReplyState::kWaiting, replies);
  ReadDirectory(autoexec + "/sent", ReplyState::kSent, replies);
  SortByTime(replies);
  return replies;
}

std::vector<SentReply> ReadFetchedReplies(const std::string& host_dir) {
  constexpr std::string_view kMail = ".eml";
  std::vector<SentReply> replies;
  std::vector<std::string> names;
  try {
    if (HostDirectoryExists(host_dir)) names = ListHostDirectory(host_dir);
  } catch (const RunError&) {
    return replies;
  }
  for (const std::string& name : names) {
    // Unlike the message files, these must end in lower-case ".eml"; names starting with a dot are
    // skipped.
    if (name.empty() || name[0] == '.' || !name.ends_with(kMail)) continue;
    const std::string path = host_dir + "/" + name;
    DecodedMail mail;
    try {
      mail = DecodeMail(ReadHostFile(path, kLimit));
    } catch (const RunError&) {
      continue;
    }
    if (mail.kind != MailKind::kGame || mail.headers.to_address.empty())
      continue;
    SentReply reply;
    // Carries the DOS directory in front of the name, while ReadReply stores the bare file name.
    reply.file_name = std::string(kSentCopiesDir) + "\\" + name;
    // Code page 437 like the recipients from message files, so that callers can compare and
    // convert both kinds alike.
    reply.recipient = Utf8ToCp437(mail.headers.to_address);
    reply.lines = std::move(mail.body_lines);
    reply.time_s =
        mail.headers.date_s > 0 ? mail.headers.date_s : HostFileModified(path);
    reply.state = ReplyState::kFetched;
    reply.message_id = mail.headers.message_id;
    reply.in_reply_to = mail.headers.in_reply_to;
    replies.push_back(std::move(reply));
  }
  return replies;
}

std::vector<SentReply> ReadUserReplies(const std::string& crosspoint_dir) {
  std::vector<SentReply> replies = ReadSentReplies(crosspoint_dir);
  std::set<std::string> ids;
  for (const SentReply& reply : replies) {
    // Waiting replies have no id yet; those of sent files come from the message kept beside them.
    if (!reply.message_id.empty()) ids.insert(reply.message_id);
  }
  std::string fetched_dir;
  try {
    fetched_dir = ResolveDosPath(kSentCopiesDir);
  } catch (const RunError&) {
    return replies;
  }
  for (SentReply& reply : ReadFetchedReplies(fetched_dir)) {
    // insert() reports true just for an id not seen before, so this also drops repeats among the
    // fetched mails: with "a" known, fetched "a", "b", "b" adds one "b". A mail without an id
    // cannot be compared and is kept.
    if (reply.message_id.empty() || ids.insert(reply.message_id).second)
      replies.push_back(std::move(reply));
  }
  // The fetched replies were appended at the end, so the joined list has to be sorted again.
  SortByTime(replies);
  return replies;
}

std::optional<std::string> LatestReplyText(const std::string& opponent) {
  std::vector<SentReply> replies;
  try {
    replies = ReadUserReplies(ReadConfig(ConfigReader::kQuorax).crosspoint_dir);
  } catch (const RunError&) {
    return std::nullopt;
  }
  // Points into replies, which must not change until the text has been taken from it.
  const SentReply* latest = nullptr;
  for (const SentReply& reply : replies) {
    // With >= the later entry wins when times are equal.
    if (AsciiLower(reply.recipient) == AsciiLower(opponent) &&
        (latest == nullptr || reply.time_s >= latest->time_s))
      latest = &reply;
  }
  if (latest == nullptr) return std::nullopt;
  return TextOfLines(latest->lines);
}

}  // namespace qx::post
