// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/store.h"

#include <algorithm>
#include <charconv>

#include "platform/dos_path.h"
#include "platform/host_install.h"
#include "post/store_index.h"

namespace qx::post {
namespace {

// Keeps mails as numbered files in one directory, with an index that can be rebuilt from them.
// Opening takes the lock and then reconciles: the files decide what exists, and the index only
// saves reading those whose size still matches. Add looks for a mail with the same key, writes the
// file and only then lists it. The entries stay in ascending order of id, on which Find's binary
// search relies. Index changes reach the disk only through SaveIndex.
constexpr const char* kIndexName = "index.txt";
constexpr const char* kLockName = ".lock";

// The id of a mail file name "<digits>.eml", or 0.
int IdOfName(std::string_view name) {
  constexpr std::string_view kSuffix = ".eml";
  if (name.size() <= kSuffix.size() ||
      name.substr(name.size() - kSuffix.size()) != kSuffix) {
    return 0;
  }
  std::string_view digits = name.substr(0, name.size() - kSuffix.size());
  int id = 0;
  auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), id);
  if (error != std::errc() || end != digits.data() + digits.size() || id <= 0)
    return 0;
  // Accepts only the spelling MailPath produces: "007.eml" parses as 7, but "7" differs from
  // "007", so it is no mail file.
  return std::to_string(id) == digits ? id : 0;
}

// Temporary files of a write that never finished ("." name ".tmp").
bool IsLeftover(std::string_view name) {
  // More than five characters means that at least one stands between the leading dot and ".tmp".
  return name.size() > 5 && name[0] == '.' &&
         name.substr(name.size() - 4) == ".tmp";
}

}  // namespace

MailStore MailStore::Open() {
  MakeHostDirectories(ResolveDosPath("C:\\XP"));
  const std::string dir = ResolveDosPath(kStoreDir);
  MakeHostDirectories(dir);
  return MailStore(dir);
}

MailStore MailStore::OpenSentCopies() {
  MakeHostDirectories(ResolveDosPath("C:\\XP"));
  MakeHostDirectories(ResolveDosPath(kStoreDir));
  const std::string dir = ResolveDosPath(kSentCopiesDir);
  MakeHostDirectories(dir);
  return MailStore(dir);
}

MailStore::MailStore(const std::string& host_dir) : dir_(host_dir) {
  // The lock must come first, since Reconcile deletes temporary files that could otherwise belong
  // to a running writer.
  lock_ = std::make_unique<HostFileLock>(dir_ + "/" + kLockName);
  Reconcile();
}

void MailStore::Reconcile() {
  std::map<int, long long> files;  // id -> size
  for (const std::string& name : ListHostDirectory(dir_)) {
    // The lock is held: no other writer can own a temporary file here.
    if (IsLeftover(name)) {
      RemoveHostFile(dir_ + "/" + name);
    } else if (int id = IdOfName(name)) {
      files[id] = HostFileSize(dir_ + "/" + name);
    }
  }
  std::map<int, StoreEntry> indexed;
  std::optional<std::vector<StoreEntry>> index =
      ReadStoreIndex(dir_ + "/" + kIndexName);
  if (index) {
    for (StoreEntry& entry : *index) indexed[entry.id] = std::move(entry);
  }
  dirty_ = !index;

  entries_.clear();
  ids_by_key_.clear();
  // The map yields ascending ids, so `entries_` comes out sorted and, of two copies, the one with
  // the lower id is listed.
  for (const auto& [id, size] : files) {
    // Gets no entry, but its id still counts towards `next_id_` below.
    if (size < 0) continue;
    auto known = indexed.find(id);
    StoreEntry entry;
    if (known != indexed.end() && known->second.size == size) {
      entry = std::move(known->second);
    } else {
      // Stored after the index was last written (a killed fetch), or changed.
      entry = DescribeMail(ReadHostFile(MailPath(id)));
      entry.id = id;
      dirty_ = true;
    }
    if (auto kept = ids_by_key_.find(entry.key);
        kept != ids_by_key_.end() &&
        !TakeAsOtherMail(kept->second, ReadHostFile(MailPath(id)), entry)) {
      // A second copy of a mail already kept (by hand): it is not listed.
      dirty_ = true;
      continue;
    }
    ids_by_key_.emplace(entry.key, id);
    entries_.push_back(std::move(entry));
  }
  // Catches index entries whose mail file has gone, which the loop over the files does not see.
  if (indexed.size() != entries_.size()) dirty_ = true;
  // Counts unlisted files too and leaves gaps unfilled: files 1, 2 and 5 give 6.
  next_id_ = files.empty() ? 1 : files.rbegin()->first + 1;
}

bool MailStore::TakeAsOtherMail(int kept_id, std::string_view raw,
                                StoreEntry& entry) {
  // Only a Message-ID is shared by another mail; a hash of the bytes is not.
  if (!entry.key.starts_with('<')) return false;
  // The kept mail's body hash is computed at the first clash and remembered, so further mails with
  // that Message-ID do not read its file again.
  auto hash = body_hashes_.find(kept_id);
  if (hash == body_hashes_.end())
    hash =
        body_hashes_.emplace(kept_id, BodyHash(ReadHostFile(MailPath(kept_id))))
            .first;
  const std::string body_hash = BodyHash(raw);
  if (body_hash == hash->second) return false;
  entry.key += " sha256:" + body_hash;
  // False when this Message-ID and body are already kept under the longer key. `entry.key` keeps
  // the hash even then, and Add relies on that.
  return ids_by_key_.count(entry.key) == 0;
}

AddResult MailStore::Add(std::string_view raw, Durability durability) {
  StoreEntry entry = DescribeMail(raw);
  if (auto kept = ids_by_key_.find(entry.key);
      kept != ids_by_key_.end() && !TakeAsOtherMail(kept->second, raw, entry)) {
    // Looks again because TakeAsOtherMail may have lengthened the key: the duplicate may be of a
    // later mail with the same Message-ID, whose id is then the one to return.
    auto same = ids_by_key_.find(entry.key);
    return {same != ids_by_key_.end() ? same->second : kept->second,
            Added::kDuplicate};
  }
  // A number whose file cannot be newly created is passed over. Ids only rise, so appending keeps
  // `entries_` sorted.
  int id = next_id_;
  while (!WriteNewHostFile(MailPath(id), raw, durability)) ++id;
  if (durability == Durability::kLater) unsynced_.push_back(MailPath(id));
  entry.id = id;
  next_id_ = id + 1;
  ids_by_key_.emplace(entry.key, id);
  entries_.push_back(std::move(entry));
  dirty_ = true;
  return {id, Added::kNew};
}

void MailStore::Sync() {
  SyncHostFiles(unsynced_);
  // Cleared only after the sync returned; if it throws, the paths remain for another try.
  unsynced_.clear();
}

void MailStore::SaveIndex() {
  if (!dirty_) return;
  WriteStoreIndex(dir_ + "/" + kIndexName, entries_);
  dirty_ = false;
}

const StoreEntry* MailStore::Find(int id) const {
  auto found = std::lower_bound(
      entries_.begin(), entries_.end(), id,
      [](const StoreEntry& e, int wanted) { return e.id < wanted; });
  return found != entries_.end() && found->id == id ? &*found : nullptr;
}

std::string MailStore::MailPath(int id) const {
  return dir_ + "/" + std::to_string(id) + ".eml";
}

std::string MailStore::TextCopyDosPath(int id) {
  return std::string(kStoreDir) + "\\" + std::to_string(id) + ".txt";
}

}  // namespace qx::post
