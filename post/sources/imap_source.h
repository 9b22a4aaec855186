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

class ImapSource : public MailSource {
 public:
  // Hands over how many of how many mails are taken, now and then; first
  // with none taken, as soon as the number to come is known.
  using Progress = std::function<void(size_t taken, size_t total)>;
  // Makes every mail taken so far durable; runs before the UIDs taken are
  // recorded as fetched.
  using Checkpoint = std::function<void()>;

  // `state_path`: the host path of the state file (imap.state in the store).
  ImapSource(const ImapConfig& imap, const std::string& state_path,
             Checkpoint checkpoint, Progress progress = {});

  // Server and folder.
  std::string Name() const override;
  // Throws TransferFailure (the server), PostError or RunError (from `take`
  // or the state file). Every mail taken before a failure stays recorded.
  void Fetch(const MailTaker& take) override;

 private:
  // Makes the mails taken durable, flags them \Deleted when so configured,
  // records the last one and empties `taken`.
  void Record(uint64_t uidvalidity, std::vector<uint64_t>& taken);

  ImapConfig imap_;
  ImapSession session_;
  ImapStateFile state_;
  std::string key_;
  Checkpoint checkpoint_;
  Progress progress_;
};

}  // namespace qx::post
