// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/sources/imap_source.h"

#include <algorithm>
#include <map>

#include "post/charset.h"
#include "post/store_entry.h"

namespace qx::post {
namespace {

// Mails taken between two records of the state: a kill costs the next run
// at most this many mails fetched again (and dropped by the store).
constexpr size_t kRecordEvery = 100;
// Sizes are asked for this many mails at a time: a reply of that many short
// lines is well within what libcurl takes for one command.
constexpr size_t kSizesEvery = 100;

}  // namespace

ImapSource::ImapSource(const ImapConfig& imap, ImapSession& session,
                       ImapFolder folder, ImapStateFile& state,
                       Checkpoint checkpoint, Progress progress)
    : session_(session),
      folder_(std::move(folder)),
      state_(state),
      key_(imap.user + " " + session_.Server() + " " + folder_.name),
      checkpoint_(std::move(checkpoint)),
      progress_(std::move(progress)) {}

std::string ImapSource::Name() const {
  return session_.Server() + " " + Utf8ToCp437(folder_.name);
}

void ImapSource::Record(uint64_t uidvalidity, std::vector<uint64_t>& taken) {
  if (taken.empty()) return;
  // On the disk first; only then may the server forget them.
  checkpoint_();
  if (folder_.after_fetch == ServerCopy::kDelete) session_.FlagDeleted(taken);
  state_.Save(key_, {uidvalidity, taken.back()});
  taken.clear();
}

void ImapSource::Fetch(const MailTaker& take) {
  session_.UseFolder(folder_.name);
  const FolderStatus status = session_.Status();
  ImapMark mark = state_.Mark(key_);
  // Another UIDVALIDITY: the UIDs known so far name other mails now.
  if (mark.uidvalidity != status.uidvalidity) mark = {status.uidvalidity, 0};

  const uint64_t highest =
      session_.HighestUid(mark.uidvalidity, status.uidnext);
  const std::vector<uint64_t> uids =
      highest > mark.last_uid
          ? session_.Search(mark.uidvalidity, folder_.criteria,
                            mark.last_uid + 1, highest)
          : std::vector<uint64_t>{};
  const bool keep = folder_.after_fetch == ServerCopy::kKeep;
  // Fetching marks a mail \Seen; those that were not get the flag taken off.
  const std::vector<uint64_t> unseen =
      keep && !uids.empty()
          ? session_.Search(mark.uidvalidity, "UNSEEN " + folder_.criteria,
                            mark.last_uid + 1, uids.back())
          : std::vector<uint64_t>{};
  size_t count = 0;
  auto restore_unseen = [&] {
    std::vector<uint64_t> fetched;
    for (uint64_t uid : unseen) {
      if (count > 0 && uid <= uids[count - 1]) fetched.push_back(uid);
    }
    session_.MarkUnseen(fetched);
  };

  std::vector<uint64_t> taken;  // since the last record
  std::map<uint64_t, uint64_t> sizes;
  if (progress_) progress_(0, uids.size());
  try {
    for (uint64_t uid : uids) {
      if (count % kSizesEvery == 0) {
        const auto end = uids.begin() + static_cast<long>(std::min(
                                            uids.size(), count + kSizesEvery));
        sizes = session_.Sizes(mark.uidvalidity,
                               {uids.begin() + static_cast<long>(count), end});
      }
      // A mail gone since the search is not needed: the state passes it.
      if (auto size = sizes.find(uid); size != sizes.end()) {
        if (size->second > session_.MaxMailBytes()) {
          take(UnloadedMail(session_.FetchHeader(mark.uidvalidity, uid),
                            size->second));
        } else {
          take(session_.Fetch(mark.uidvalidity, uid));
        }
      }
      ++count;
      taken.push_back(uid);
      if (progress_) progress_(count, uids.size());
      if (taken.size() == kRecordEvery) Record(mark.uidvalidity, taken);
    }
    Record(mark.uidvalidity, taken);
    // The mails the criteria passed over above the last one taken.
    if (!folder_.criteria.empty() && highest > mark.last_uid &&
        (uids.empty() || uids.back() < highest)) {
      state_.Save(key_, {mark.uidvalidity, highest});
    }
    if (keep) {
      restore_unseen();
    } else if (mark.last_uid > 0 || !uids.empty()) {
      // Also what an earlier, interrupted run flagged.
      const uint64_t last = uids.empty() ? mark.last_uid : uids.back();
      session_.ExpungeUpTo(last);
    }
  } catch (...) {
    // The mails taken are kept: record them and put the flags back (best
    // effort: the failure itself is what gets reported).
    try {
      Record(mark.uidvalidity, taken);
      if (keep) restore_unseen();
    } catch (...) {
    }
    throw;
  }
}

}  // namespace qx::post
