// SPDX-License-Identifier: GPL-3.0-or-later
// Mail from a folder of an IMAP server, incrementally by UID: only UIDs
// above the highest one kept before are fetched; a folder whose UIDVALIDITY
// changed is fetched whole again (the store keeps each mail once). Nothing
// on the server changes, unless the configuration asks to delete fetched
// mails there: the \Seen flags are as before the fetch.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "post/config.h"
#include "post/imap_session.h"
#include "post/imap_state.h"
#include "post/sources/mail_source.h"

namespace qx::post {

// Which mails of which folder a source hands over.
struct ImapFolder {
  std::string name;  // UTF-8
  // Search keys the mails must match, each followed by a blank (IMAP's
  // SEARCH); empty: every mail. Those passed over are not looked at again.
  std::string criteria;
  ServerCopy after_fetch = ServerCopy::kKeep;
};

class ImapSource : public MailSource {
 public:
  // Hands over how many of how many mails are taken, now and then; first
  // with none taken, as soon as the number to come is known.
  using Progress = std::function<void(size_t taken, size_t total)>;
  // Makes every mail taken so far durable; runs before the UIDs taken are
  // recorded as fetched.
  using Checkpoint = std::function<void()>;

  // The session and the state (imap.state in the store) may serve several
  // sources, one after the other; `imap` names the account.
  ImapSource(const ImapConfig& imap, ImapSession& session, ImapFolder folder,
             ImapStateFile& state, Checkpoint checkpoint,
             Progress progress = {});

  // Server and folder.
  std::string Name() const override;
  // Throws TransferFailure (the server), PostError or RunError (from `take`
  // or the state file). Every mail taken before a failure stays recorded.
  void Fetch(const MailTaker& take) override;

 private:
  // Makes the mails taken durable, flags them \Deleted when so configured,
  // records the last one and empties `taken`.
  void Record(uint64_t uidvalidity, std::vector<uint64_t>& taken);

  ImapSession& session_;
  ImapFolder folder_;
  ImapStateFile& state_;
  std::string key_;
  Checkpoint checkpoint_;
  Progress progress_;
};

}  // namespace qx::post
