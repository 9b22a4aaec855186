// SPDX-License-Identifier: GPL-3.0-or-later
// The account's folder for the mails sent (the one the server marks \Sent,
// or [imap] sent_folder): every reply sent gets a copy there, so that the
// user's other mail programs show it, and fetch reads the replies there, so
// that a second drive on the account knows the user's own moves.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "post/config.h"
#include "post/outbox/outbox.h"
#include "post/transport/imap_session.h"

namespace qx::post {

// What finds QUORAX's game mails among all mails sent: the subject it gives
// them ("Quorax 1.0 Datfile, Zug 5"), as search keys for ImapSession.
inline constexpr const char* kReplySearch = "SUBJECT \"Datfile\" ";

// True when replies are copied to and fetched from a Sent folder: an IMAP
// account without "sent_folder = none".
bool UsesSentFolder(const ImapConfig& imap);

// The folder (UTF-8) as configured, else as the server marks it; nullopt
// when it marks none. Throws TransferFailure, PostError.
std::optional<std::string> SentFolderName(const ImapConfig& imap,
                                          ImapSession& session);

// Why there is no folder, for a message (code page 437).
std::string NoSentFolderText(const ImapSession& session);

// What became of the copies due.
struct SentCopies {
  std::string folder;               // code page 437; empty: not known
  std::vector<std::string> late;    // replies of earlier sends filed now
  std::vector<std::string> missed;  // replies whose copy is still due
  std::string failure;              // why, code page 437
};

// Copies every message whose copy is due (Outbox::CopiesDue) into the Sent
// folder, over one connection. `fresh` names (by stem) those sent in this
// run; any other may have gone in already before a stop and goes in only
// when the folder lacks its Message-ID. Nothing here throws: what fails
// stays due for the next send and is said in `failure`.
SentCopies CopyDueReplies(const ImapConfig& imap, const Outbox& outbox,
                          const std::set<std::string>& fresh);

// "Warnung: chess1.msd gesendet, aber nicht im Ordner Sent abgelegt ...",
// or empty when nothing was missed.
std::string MissedCopiesText(const SentCopies& copies);

}  // namespace qx::post
