// SPDX-License-Identifier: GPL-3.0-or-later
// The connection on which the post office searches a folder and fetches
// many mails with one command; the replies are read here, literals and all,
// as they come. The folder is EXAMINEd and mails are fetched with
// BODY.PEEK, so nothing on the server changes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "post/config.h"
#include "post/transport/credentials.h"
#include "post/transport/imap_connection.h"
#include "post/transport/imap_fetch_reply.h"

namespace qx::post {

class ImapStream {
 public:
  // `longest_literal` bounds one header or mail the server sends.
  ImapStream(const ImapConfig& imap, uint64_t longest_literal);

  const std::string& Server() const { return connection_.Server(); }

  // Connects and logs in. Throws TransferFailure naming server, step and
  // cause.
  void Open(const Credentials& credentials);
  // Examines a folder (UTF-8), which must have `uidvalidity`: else a
  // TransferFailure, as the UIDs asked for would name other mails.
  void Examine(const std::string& folder, uint64_t uidvalidity);
  // The UIDs within lo..hi of the mails that match `criteria` (search keys
  // of IMAP's SEARCH, each followed by a blank, such as "UNSEEN "; empty:
  // every mail), ascending; searched in windows of UIDs whose reply stays
  // within the line bound. A reply that cannot be read whole is a
  // TransferFailure naming the server and the window.
  std::vector<uint64_t> Search(const std::string& criteria, uint64_t lo,
                               uint64_t hi);
  // The highest UID in the folder, 0 when it is empty.
  uint64_t HighestUid();
  // Runs "UID FETCH <uid_set> <items>" and hands each FETCH reply over as it
  // has come. Throws TransferFailure for a refusal, a connection lost, and
  // a reply that cannot be read or passes a bound (then the connection is
  // of no more use); and whatever `on_fetch` throws.
  void Fetch(const std::string& uid_set, const std::string& items,
             const FetchReplyReader::OnFetch& on_fetch);

 private:
  // Runs "UID SEARCH <keys>" and gives the lines of its SEARCH replies.
  std::string SearchReplies(const std::string& keys, const std::string& step);
  // Reads until the reader has the command's tagged reply.
  TaggedReply Run(FetchReplyReader& reader, const std::string& step,
                  const FetchReplyReader::OnFetch& on_fetch);

  ImapConnection connection_;
  uint64_t longest_literal_;
};

}  // namespace qx::post
