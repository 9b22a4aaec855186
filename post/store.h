// SPDX-License-Identifier: GPL-3.0-or-later
// The post office's store inside drive C: every fetched mail as it arrived,
// one file "<id>.eml" each, and the index of what is there. A mail (same
// Message-ID and body, or without a Message-ID the same bytes) is kept once;
// a later mail that reuses a Message-ID with another body is a mail of its
// own.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_file.h"
#include "post/store_entry.h"

namespace qx::post {

inline constexpr const char* kStoreDir = "C:\\XP\\POST";
// The user's own replies fetched from the account's Sent folder: a store of
// their own, so that they never appear among the mails received.
inline constexpr const char* kSentCopiesDir = "C:\\XP\\POST\\sent";

enum class Added { kNew, kDuplicate };

struct AddResult {
  int id = 0;
  Added added = Added::kNew;
};

class MailStore {
 public:
  // Opens (creating C:\XP and C:\XP\POST when missing) the store of drive C
  // and holds its lock until destruction, so two post offices never write
  // it at once. Leftovers of a killed run are removed, and the index is
  // brought in line with the mail files. Throws RunError.
  static MailStore Open();
  // The same for the replies fetched from the Sent folder.
  static MailStore OpenSentCopies();
  // The same for any host directory (which must exist).
  explicit MailStore(const std::string& host_dir);

  // Keeps a raw mail. Its file is whole before this returns (a kill never
  // leaves part of it), and on the disk (synced) at once or, with
  // Durability::kLater, at the next Sync(); the index follows with SaveIndex().
  AddResult Add(std::string_view raw,
                Durability durability = Durability::kSynced);

  // Makes room for `more` mails to come, so that a long fetch does not hold
  // the list of entries twice while it grows.
  void Reserve(size_t more) { entries_.reserve(entries_.size() + more); }

  // Brings every mail added with Durability::kLater to the disk.
  void Sync();

  // Writes the index when something was added or repaired since it was read.
  void SaveIndex();

  // By id, oldest first.
  const std::vector<StoreEntry>& entries() const { return entries_; }
  const StoreEntry* Find(int id) const;

  // Host path of a file of the store's own (not a mail), such as a state.
  std::string StatePath(const std::string& name) const {
    return dir_ + "/" + name;
  }

  // Host path of a mail's file, and the DOS path of its text copy.
  std::string MailPath(int id) const;
  static std::string TextCopyDosPath(int id);

 private:
  void Reconcile();
  // For a mail whose key is that of the kept mail `kept_id`: true, with the
  // body's hash added to its key, when it shares only the Message-ID.
  bool TakeAsOtherMail(int kept_id, std::string_view raw, StoreEntry& entry);

  std::string dir_;
  std::unique_ptr<HostFileLock> lock_;
  std::vector<StoreEntry> entries_;
  std::vector<std::string> unsynced_;
  std::map<std::string, int> ids_by_key_;
  std::map<int, std::string> body_hashes_;  // of kept mails, as read
  int next_id_ = 1;
  bool dirty_ = false;
};

}  // namespace qx::post
