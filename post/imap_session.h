// SPDX-License-Identifier: GPL-3.0-or-later
// A session with an IMAP server through libcurl: implicit TLS for imaps://,
// STARTTLS (and nothing without it) for imap://, always verified. Every
// command of a run goes over the one connection the first one opened.
// The folder is selected once; each mail is one UID FETCH, whose literal
// libcurl reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "post/config.h"
#include "post/credentials.h"
#include "post/curl_transfer.h"
#include "post/imap_replies.h"

namespace qx::post {

// The IMAP commands and the steps they start.
const std::vector<DialogueVerb>& ImapVerbs();

class ImapSession {
 public:
  explicit ImapSession(const ImapConfig& imap);

  // The server as messages name it, and the folder (UTF-8) as configured,
  // or taken from the URL's path, or INBOX.
  const std::string& Server() const { return transfer_.Server(); }
  const std::string& Folder() const { return folder_; }

  // Connects, logs in and asks for the folder's status. Throws
  // TransferFailure, and PostError for a reply it cannot read.
  FolderStatus Status();

  // The UIDs above `last_uid` in the folder, which must still have
  // `uidvalidity` (else a TransferFailure).
  std::vector<uint64_t> UidsAbove(uint64_t uidvalidity, uint64_t last_uid);
  // Those of `uids` that are not yet \Seen.
  std::vector<uint64_t> Unseen(uint64_t uidvalidity,
                               const std::vector<uint64_t>& uids);

  // The whole mail of a UID, as the server keeps it. Marks it \Seen.
  std::string Fetch(uint64_t uidvalidity, uint64_t uid);

  // Takes \Seen off again, or flags \Deleted.
  void MarkUnseen(const std::vector<uint64_t>& uids);
  void FlagDeleted(const std::vector<uint64_t>& uids);
  // Removes the mails up to `last_uid` that are flagged \Deleted (UID
  // EXPUNGE: other mails flagged so stay).
  void ExpungeUpTo(uint64_t last_uid);

  CurlTransfer& transfer() { return transfer_; }

 private:
  void Login();
  // Runs a command of the post office's own; returns its untagged replies.
  std::string Command(const std::string& url, const std::string& command);
  std::string FolderUrl(uint64_t uidvalidity) const;

  ServerAccount account_;
  CurlTransfer transfer_;
  std::string base_url_;  // scheme://host:port
  std::string folder_;    // UTF-8
  std::string mailbox_;   // the folder's name on the wire (modified UTF-7)
  std::string mailbox_in_url_;
  std::string received_;
  bool logged_in_ = false;
};

}  // namespace qx::post
