// SPDX-License-Identifier: GPL-3.0-or-later
// A session with an IMAP server through libcurl: implicit TLS for imaps://,
// STARTTLS (and nothing without it) for imap://, always verified. Every
// command of a run goes over the one connection the first one opened.
// The commands work on one folder at a time, selected once; each mail is
// one UID FETCH, whose literal libcurl reads.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "post/config.h"
#include "post/transport/credentials.h"
#include "post/transport/curl_transfer.h"
#include "post/transport/imap_replies.h"

namespace qx::post {

// The IMAP commands and the steps they start.
const std::vector<DialogueVerb>& ImapVerbs();

// The folder (UTF-8) as configured, or taken from the URL's path, or INBOX.
std::string ConfiguredFolder(const ImapConfig& imap);
// A folder's name as a command gives it: modified UTF-7, quoted.
std::string QuotedMailbox(const std::string& folder);

// What the server sent for the transfer running, and its bound.
struct ImapReceived {
  std::string bytes;
  uint64_t limit = 0;
  bool over = false;  // the server sent more: the transfer was stopped
};

class ImapSession {
 public:
  explicit ImapSession(const ImapConfig& imap);

  // The server as messages name it, and the folder (UTF-8) the commands
  // work on: at first the one configured, or taken from the URL's path, or
  // INBOX.
  const std::string& Server() const { return transfer_.Server(); }
  const std::string& Folder() const { return folder_; }
  uint64_t MaxMailBytes() const { return max_mail_bytes_; }

  // Makes the commands that follow work on another folder (UTF-8).
  void UseFolder(const std::string& folder);

  // Connects, logs in and asks for the folder's status. Throws
  // TransferFailure, and PostError for a reply it cannot read.
  FolderStatus Status();

  // Whether the folder holds a mail with this Message-ID (without angle
  // brackets).
  bool Holds(const std::string& message_id);

  // The folder (UTF-8) the server marks \Sent: asked for by LIST
  // (SPECIAL-USE), or, from a server that does not know that, found among
  // all folders; nullopt when there is none.
  std::optional<std::string> FindSentFolder();

  // Stores a message (CR LF line ends) in a folder (UTF-8), flagged \Seen.
  void Append(const std::string& folder, std::string_view message);

  // The whole mail of a UID, as the server keeps it. Marks it \Seen. A
  // server that sends more than the configured bound for it is refused
  // (PostError naming the server), so no server can fill the memory.
  std::string Fetch(uint64_t uidvalidity, uint64_t uid);
  // Flags \Deleted.
  void FlagDeleted(const std::vector<uint64_t>& uids);
  // Removes the mails up to `last_uid` that are flagged \Deleted (UID
  // EXPUNGE: other mails flagged so stay).
  void ExpungeUpTo(uint64_t last_uid);

  CurlTransfer& transfer() { return transfer_; }
  // The login of the account, resolved once (a password asked or run for
  // once), for another connection to the same server.
  const Credentials& LoginCredentials();

 private:
  void Login();
  // Runs a command of the post office's own; returns its untagged replies.
  std::string Command(const std::string& url, const std::string& command);
  std::string FolderUrl(uint64_t uidvalidity) const;
  // A command on UIDs, in sets of at most a few hundred each.
  void CommandInSets(const std::vector<uint64_t>& uids,
                     const std::string& before, const std::string& after);

  ServerAccount account_;
  CurlTransfer transfer_;
  std::string base_url_;  // scheme://host:port
  std::string folder_;    // UTF-8
  std::string mailbox_;   // the folder's name on the wire (modified UTF-7)
  std::string mailbox_in_url_;
  // One mail's literal or header, under the bound.
  std::string FetchSection(uint64_t uidvalidity, uint64_t uid,
                           const std::string& section);
  uint64_t max_mail_bytes_ = 0;
  ImapReceived received_;
  Credentials credentials_;
  bool logged_in_ = false;
};

}  // namespace qx::post
