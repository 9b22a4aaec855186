// SPDX-License-Identifier: GPL-3.0-or-later
// The post office's store inside drive C: every fetched mail as it arrived,
// one file "<id>.eml" each, and the index of what is there. A mail (same
// Message-ID and body, or without a Message-ID the same bytes) is kept once;
// a later mail that reuses a Message-ID with another body is a mail of its
// own.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/host_file.h"
#include "post/store/store_entry.h"
#include "post/store/store_index.h"

namespace qx::post {

inline constexpr const char* kStoreDir = "C:\\XP\\POST";
// The user's own replies fetched from the account's Sent folder: a store of
// their own, so that they never appear among the mails received.
inline constexpr const char* kSentCopiesDir = "C:\\XP\\POST\\sent";

enum class Added { kNew, kDuplicate };

// A store is opened by one writer at a time, which holds its lock, or by
// any number of readers, which take no lock and never wait: every file of
// the store (a mail, the index) is put in place whole in one step, so a
// reader sees each as it was before or after a write, and the mail files,
// which are the truth, settle what the index does not know yet.
enum class StoreAccess { kWrite, kRead };

struct AddResult {
  int id = 0;
  Added added = Added::kNew;
};

class MailStore {
 public:
  // Opens (creating C:\XP and C:\XP\POST when missing, its owner's only)
  // the store of drive C to write it, and holds its lock until destruction,
  // so two post offices never write it at once. Leftovers of a killed run
  // are removed, and the index is brought in line with the mail files.
  // Throws PostError "Postablage: nicht beschreibbar, ..." when the store
  // cannot be written (a read-only drive), RunError for other failures.
  static MailStore Open();
  // Opens the store of drive C to read it: nothing is created, locked,
  // removed or waited for, so it works on a read-only drive and while a
  // fetch runs. A drive without a store has no mails. Throws RunError.
  static MailStore OpenToRead();
  // Creates C:\XP and C:\XP\POST where missing, their owner's only, for a
  // file written beside the mails; returns the store's host directory.
  // Throws as Open().
  static std::string MakeDirectory();
  // Open() for the replies fetched from the Sent folder (C:\XP\POST\sent).
  static MailStore OpenSentCopies();
  // The same for any host directory (which must exist to write it).
  explicit MailStore(const std::string& host_dir,
                     StoreAccess access = StoreAccess::kWrite);

  // Keeps a raw mail. Its file is whole before this returns (a kill never
  // leaves part of it), and on the disk (synced) at once or, with
  // Durability::kLater, at the next Sync(); the index follows with SaveIndex().
  // Only for a store opened to write (std::logic_error otherwise), as are
  // Sync() and SaveIndex().
  AddResult Add(std::string_view raw,
                Durability durability = Durability::kSynced);

  // Lists a mail whose body stays at `source` (a SourceText): only its
  // header was read, and no file is written; the index alone knows it, so
  // it is kept for good only once SaveIndex() has run (see Pending()). A
  // mail already kept with its Message-ID is a duplicate.
  AddResult AddListed(std::string_view header, long long size,
                      const std::string& source);
  // Whether mails listed by AddListed() wait for the index to be written.
  bool Pending() const { return listed_since_index_ > 0; }

  // Makes room for `more` mails to come, so that a long fetch does not hold
  // the list of entries twice while it grows.
  void Reserve(size_t more) { records_.reserve(records_.size() + more); }

  // Brings every mail added with Durability::kLater to the disk.
  void Sync();

  // Writes the index when something was added or repaired since it was read.
  void SaveIndex();
  // The same during a long fetch, once the mails added since the index was
  // last written are an eighth of the store (or a few hundred): writing the
  // whole index after every batch would cost a fetch time in the square of
  // the store's size. A kill in between costs the next run a look at the
  // newest files.
  void SaveIndexNowAndThen();

  // Writes the index when it was found out of date (a fetch was killed)
  // and can be written now: not on a read-only drive or a full disk, and
  // for a store opened to read only while no writer holds the store (the
  // writer then brings it up to date itself). Never fails: the index only
  // saves decoding the mails again.
  void RefreshIndex();

  // Every entry by id, oldest first, decoded for the caller: a reader that
  // needs them all at once. ForEachEntry() decodes one at a time.
  std::vector<StoreEntry> entries() const;
  void ForEachEntry(const std::function<void(const StoreEntry&)>& visit) const;
  size_t size() const { return records_.size(); }
  std::optional<StoreEntry> Find(int id) const;

  // Host path of a file of the store's own (not a mail), such as a state.
  std::string StatePath(const std::string& name) const {
    return dir_ + "/" + name;
  }

  // Host path of a mail's file, and the DOS path of its text copy.
  std::string MailPath(int id) const;
  static std::string TextCopyDosPath(int id);

 private:
  void Reconcile();
  void KeepOneRecordEachMail();
  const StoreRecord* FindRecord(int id) const;
  size_t KeepIndexedMails(const std::map<int, long long>& files,
                          std::vector<int>& unindexed);
  // For a mail whose key is that of the kept mail `kept_id`: true, with the
  // body's hash added to its key, when it shares only the Message-ID.
  bool TakeAsOtherMail(int kept_id, std::string_view raw, StoreEntry& entry);
  void RequireWriter() const;
  // The id of the kept mail with this key, or 0; and noting a new one. The
  // entry of an id noted must be in entries_ before the next lookup.
  int IdOfKey(const std::string& key) const;
  void NoteKey(const std::string& key, int id);
  static uint64_t KeyHash(std::string_view key);

  std::string dir_;
  StoreAccess access_;
  std::unique_ptr<HostFileLock> lock_;
  std::optional<HostFileId> index_read_;  // the index file Reconcile read
  std::vector<StoreRecord> records_;
  std::vector<std::string> unsynced_;
  // The ids of the kept mails by a hash of their key: a fraction of the
  // memory of the keys themselves, which the records hold anyway.
  std::unordered_multimap<uint64_t, int> ids_by_key_hash_;
  std::map<int, std::string> body_hashes_;  // of kept mails, as read
  int next_id_ = 1;
  size_t added_since_index_ = 0;
  size_t listed_since_index_ = 0;
  bool dirty_ = false;
};

}  // namespace qx::post
