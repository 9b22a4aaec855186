// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/sources/imap_source.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "post/mail/charset.h"
#include "post/sources/game_candidate.h"
#include "post/store/mail_source_ref.h"
#include "post/store/store_entry.h"
#include "post/transport/imap_replies.h"

namespace qx::post {
namespace {

// Mails listed with one command: a reply of this many headers is a few
// hundred kilobytes.
constexpr size_t kBatch = 500;
// The bodies fetched with one command stay within this many bytes (a mail
// larger than that comes alone).
constexpr uint64_t kBodyBytesPerCommand = uint64_t{8} << 20;
// Mails taken between two records of the state at the least.
constexpr size_t kRecordEvery = 100;
// A header longer than this is not one a mail program writes.
constexpr uint64_t kLongestHeader = uint64_t{1} << 20;

// The header fields the list, the game book and the decoding need.
constexpr const char* kHeaderItems =
    "(UID RFC822.SIZE BODYSTRUCTURE BODY.PEEK[HEADER.FIELDS (FROM TO CC "
    "REPLY-TO SUBJECT "
    "DATE MESSAGE-ID IN-REPLY-TO REFERENCES MIME-VERSION CONTENT-TYPE "
    "CONTENT-TRANSFER-ENCODING)])";

bool Holds(const std::vector<uint64_t>& sorted, uint64_t uid) {
  return std::binary_search(sorted.begin(), sorted.end(), uid);
}

}  // namespace

ImapSource::ImapSource(const ImapConfig& imap, ImapSession& session,
                       ImapFolder folder, ImapStateFile& state,
                       Checkpoint checkpoint, Progress progress)
    : imap_(imap),
      session_(session),
      folder_(std::move(folder)),
      state_(state),
      key_(imap.user + " " + session_.Server() + " " + folder_.name),
      checkpoint_(std::move(checkpoint)),
      progress_(std::move(progress)) {}

std::string ImapSource::Name() const {
  return session_.Server() + " " + Utf8ToCp437(folder_.name);
}

void ImapSource::Record(uint64_t uidvalidity, std::vector<uint64_t>& taken,
                        bool now) {
  if (taken.empty()) return;
  // On the disk first; only then may the server forget them.
  if (!checkpoint_(now)) return;
  if (folder_.after_fetch == ServerCopy::kDelete) session_.FlagDeleted(taken);
  state_.Save(key_, {uidvalidity, taken.back()});
  taken.clear();
}

void ImapSource::FetchBatch(ImapStream& stream, uint64_t uidvalidity,
                            const std::vector<uint64_t>& batch,
                            const std::vector<uint64_t>& candidates,
                            const MailTaker& take,
                            std::set<uint64_t>& handled) {
  const bool headers =
      folder_.headers_first && folder_.after_fetch == ServerCopy::kKeep;
  struct Listed {
    uint64_t size = 0;
    std::string header;
    bool reply_file = false;  // an attached .msd, which servers do not search
  };
  // A mail gone since the search is not in the reply: it is not needed.
  std::map<uint64_t, Listed> listed;
  stream.Fetch(UidSet(batch), headers ? kHeaderItems : "(UID RFC822.SIZE)",
               [&](FetchedItems& items) {
                 if (items.uid == 0 || !items.has_size) return;
                 listed[items.uid] = {items.size, std::move(items.body),
                                      NamesReplyFile(items.structure)};
               });
  for (const uint64_t uid : batch) {
    if (!listed.contains(uid)) handled.insert(uid);
  }
  std::vector<uint64_t> whole;
  for (auto& [uid, mail] : listed) {
    const bool wanted = !headers || Holds(candidates, uid) || mail.reply_file ||
                        (folder_.wants_body && folder_.wants_body(mail.header));
    if (mail.size > session_.MaxMailBytes()) {
      // Listed from its header, marked, and never loaded whole.
      take({UnloadedMail(mail.header, mail.size), mail.size, {}});
    } else if (wanted) {
      whole.push_back(uid);
      continue;
    } else {
      MailSourceRef ref;
      ref.uidvalidity = uidvalidity;
      ref.uid = uid;
      ref.folder = folder_.name;
      take({mail.header, mail.size, SourceText(ref)});
    }
    handled.insert(uid);
  }
  // The bodies in commands of a few megabytes each, taken as they come.
  for (size_t at = 0; at < whole.size();) {
    std::vector<uint64_t> part;
    uint64_t bytes = 0;
    for (; at < whole.size(); ++at) {
      const uint64_t size = listed[whole[at]].size;
      if (!part.empty() && bytes + size > kBodyBytesPerCommand) break;
      part.push_back(whole[at]);
      bytes += size;
    }
    stream.Fetch(UidSet(part), "(UID BODY.PEEK[])", [&](FetchedItems& items) {
      if (items.uid == 0 || !items.has_body || !Holds(part, items.uid)) return;
      take({items.body, items.body.size(), {}});
      handled.insert(items.uid);
    });
  }
}

void ImapSource::Fetch(const MailTaker& take) {
  session_.UseFolder(folder_.name);
  const FolderStatus status = session_.Status();
  ImapMark mark = state_.Mark(key_);
  // Another UIDVALIDITY: the UIDs known so far name other mails now.
  if (mark.uidvalidity != status.uidvalidity) mark = {status.uidvalidity, 0};

  // The searches and fetches run on a connection of their own, opened only
  // when there may be something new: a reply there is never cut.
  std::optional<ImapStream> opened;
  auto stream = [&]() -> ImapStream& {
    if (!opened) {
      opened.emplace(imap_, std::max(session_.MaxMailBytes(), kLongestHeader));
      opened->Open(session_.LoginCredentials());
      opened->Examine(folder_.name, mark.uidvalidity);
    }
    return *opened;
  };
  const uint64_t highest =
      status.uidnext > 0 ? status.uidnext - 1 : stream().HighestUid();
  const std::vector<uint64_t> uids =
      highest > mark.last_uid
          ? stream().Search(folder_.criteria, mark.last_uid + 1, highest)
          : std::vector<uint64_t>{};
  const bool keep = folder_.after_fetch == ServerCopy::kKeep;
  std::vector<uint64_t> candidates;
  if (folder_.headers_first && keep && !uids.empty()) {
    candidates = stream().Search(folder_.criteria + kGameMailSearch,
                                 uids.front(), uids.back());
  }

  std::vector<uint64_t> taken;  // since the last record
  std::set<uint64_t> handled;   // of the batch under way
  std::vector<uint64_t> batch;
  if (progress_) progress_(0, uids.size());
  try {
    for (size_t at = 0; at < uids.size(); at += kBatch) {
      batch.assign(
          uids.begin() + static_cast<long>(at),
          uids.begin() + static_cast<long>(std::min(uids.size(), at + kBatch)));
      handled.clear();
      FetchBatch(stream(), mark.uidvalidity, batch, candidates, take, handled);
      taken.insert(taken.end(), batch.begin(), batch.end());
      if (progress_) progress_(at + batch.size(), uids.size());
      batch.clear();
      if (taken.size() >= kRecordEvery) Record(mark.uidvalidity, taken, false);
    }
    Record(mark.uidvalidity, taken, true);
    // The mails the criteria passed over above the last one taken.
    if (!folder_.criteria.empty() && highest > mark.last_uid &&
        (uids.empty() || uids.back() < highest)) {
      state_.Save(key_, {mark.uidvalidity, highest});
    }
    if (!keep && (mark.last_uid > 0 || !uids.empty())) {
      // Also what an earlier, interrupted run flagged.
      const uint64_t last = uids.empty() ? mark.last_uid : uids.back();
      session_.ExpungeUpTo(last);
    }
  } catch (...) {
    // The mails taken are kept: record them, with those of the batch under
    // way up to the first one not taken (best effort: the failure itself is
    // what gets reported).
    for (const uint64_t uid : batch) {
      if (!handled.contains(uid)) break;
      taken.push_back(uid);
    }
    try {
      Record(mark.uidvalidity, taken, true);
    } catch (...) {
    }
    throw;
  }
}

}  // namespace qx::post
