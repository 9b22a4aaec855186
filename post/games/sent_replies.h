// SPDX-License-Identifier: GPL-3.0-or-later
// The user's replies as QUORAX left them on the drive: those waiting in
// Autoexec\ and those already sent in Autoexec\sent\; and the replies
// fetched from the account's Sent folder, which other drives sent too.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qx::post {

enum class ReplyState {
  kWaiting,
  kSent,
  kFetched,  // from the account's Sent folder
};

struct SentReply {
  std::string file_name;  // e.g. "chess1.msd"
  std::string recipient;  // line 1 after "Empfaenger:", code page 437, trimmed
  std::vector<std::string> lines;  // the text from line 5 on, code page 437
  long long time_s = 0;            // when it was sent, or written while waiting
  ReplyState state = ReplyState::kWaiting;
  // From the sent message kept beside a sent file ("NAME.eml" next to
  // "NAME.msd"), or the mail fetched; empty without one.
  std::string message_id;  // without angle brackets
  std::vector<std::string> in_reply_to;
};

// The message files (".msd", any letter case) in Autoexec\ and in
// Autoexec\sent\ (folders of the CrossPoint directory, a DOS path ending
// in a backslash), oldest first.
// A sent file's time is the Date of the message kept beside it, else the
// file's modification time. A missing directory holds no replies; a file
// that cannot be read or is no message file is left out.
std::vector<SentReply> ReadSentReplies(const std::string& crosspoint_dir);

// The game mails fetched from the account's Sent folder into the store at
// `host_dir` (C:\XP\POST\sent), as replies: the first To address is the
// recipient, the mail's text the lines, its Date (else the file's time) the
// time. A mail that cannot be read, names no recipient or holds no game is
// left out.
std::vector<SentReply> ReadFetchedReplies(const std::string& host_dir);

// Every reply of the user on the drive, oldest first: those of
// ReadSentReplies and the fetched ones, each once. A fetched mail with the
// Message-ID of a message in Autoexec\sent\ is that reply, fetched back.
std::vector<SentReply> ReadUserReplies(const std::string& crosspoint_dir);

// The text of the user's latest reply to `opponent` (an address, any
// letter case) among those of the CrossPoint directory C:\Quorax.cfg
// names, as QUORAX reads a mail; nullopt without one or without the
// configuration.
std::optional<std::string> LatestReplyText(const std::string& opponent);

}  // namespace qx::post
