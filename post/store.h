// SPDX-License-Identifier: GPL-3.0-or-later
// The post office's store inside drive C: every fetched mail as it arrived,
// one file "<id>.eml" each, and the index of what is there. A mail (same
// Message-ID, or without one the same bytes) is kept once.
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

enum class Added { kNew, kDuplicate };

struct AddResult {
  int id = 0;
  Added added = Added::kNew;
};

class MailStore {
 public:
  // Opens (creating C:\XP and C:\XP\POST when missing, its owner's only)
  // the store of drive C and holds its lock until destruction, so two post
  // offices never write it at once. Leftovers of a killed run are removed,
  // and the index is brought in line with the mail files. Throws RunError.
  static MailStore Open();
  // The same for any host directory (which must exist).
  explicit MailStore(const std::string& host_dir);

  // Keeps a raw mail. Its file is whole before this returns (a kill never
  // leaves part of it), and on the disk (synced) at once or, with
  // Durability::kLater, at the next Sync(); the index follows with SaveIndex().
  AddResult Add(std::string_view raw,
                Durability durability = Durability::kSynced);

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

  std::string dir_;
  std::unique_ptr<HostFileLock> lock_;
  std::vector<StoreEntry> entries_;
  std::vector<std::string> unsynced_;
  std::map<std::string, int> ids_by_key_;
  int next_id_ = 1;
  bool dirty_ = false;
};

}  // namespace qx::post
