// SPDX-License-Identifier: GPL-3.0-or-later
// Mail from a folder of an IMAP server, incrementally by UID: only UIDs
// above the highest one kept before are fetched; a folder whose UIDVALIDITY
// changed is fetched whole again (the store keeps each mail once). Headers
// come first, in batches, and bodies only of the mails that may be game
// mails (see kGameMailSearch); the others are handed over as their header
// and where they are. Nothing on the server changes (EXAMINE, BODY.PEEK),
// unless the configuration asks to delete fetched mails there: then every
// mail is fetched whole.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "post/config.h"
#include "post/sources/mail_source.h"
#include "post/store/imap_state.h"
#include "post/transport/imap_session.h"
#include "post/transport/imap_stream.h"

namespace qx::post {

// Which mails of which folder a source hands over.
struct ImapFolder {
  std::string name;  // UTF-8
  // Search keys the mails must match, each followed by a blank (IMAP's
  // SEARCH); empty: every mail. Those passed over are not looked at again.
  std::string criteria;
  ServerCopy after_fetch = ServerCopy::kKeep;
  // Whether the mails the server's search does not find game mails may
  // come as their header only; else every mail matching comes whole.
  bool headers_first = false;
  // Whether a mail of this header is wanted whole though the search did
  // not find it (a reply in a game's thread); may be empty.
  std::function<bool(std::string_view header)> wants_body;
};

// The search keys of the mails that may hold a game or an invitation: the
// block's or the invitation's marker in the text, which servers search
// decoded (base64, quoted-printable, any charset, attached mails), or the
// subject of QUORAX's replies.
inline constexpr const char* kGameMailSearch =
    "OR OR BODY \"QUORAX DatFile\" BODY \"Call NewGame\" "
    "SUBJECT \"Datfile\" ";

class ImapSource : public MailSource {
 public:
  // Hands over how many of how many mails are taken, now and then; first
  // with none taken, as soon as the number to come is known.
  using Progress = std::function<void(size_t taken, size_t total)>;
  // Makes the mails taken so far durable, now or (unless `now`) when it
  // suits the store; true when they are. Runs before the UIDs taken are
  // recorded as fetched.
  using Checkpoint = std::function<bool(bool now)>;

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
  // Makes the mails taken durable (unless the store wants to wait, when not
  // `now`), flags them \Deleted when so configured, records the last one
  // and empties `taken`.
  void Record(uint64_t uidvalidity, std::vector<uint64_t>& taken, bool now);
  // The mails of `batch` into `take`: their sizes (and headers), then
  // whole those that are wanted whole; each UID taken (or gone) goes into
  // `handled` once it is.
  void FetchBatch(ImapStream& stream, uint64_t uidvalidity,
                  const std::vector<uint64_t>& batch,
                  const std::vector<uint64_t>& candidates,
                  const MailTaker& take, std::set<uint64_t>& handled);

  const ImapConfig& imap_;
  ImapSession& session_;
  ImapFolder folder_;
  ImapStateFile& state_;
  std::string key_;
  Checkpoint checkpoint_;
  Progress progress_;
};

}  // namespace qx::post
