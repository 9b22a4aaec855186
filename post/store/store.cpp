// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/store/store.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "platform/dos_path.h"
#include "platform/host_install.h"
#include "platform/run_error.h"
#include "post/store/store_index.h"
#include "post/write_access.h"

namespace qx::post {
namespace {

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
  return std::to_string(id) == digits ? id : 0;
}

// Temporary files of a write that never finished ("." name ".tmp").
bool IsLeftover(std::string_view name) {
  return name.size() > 5 && name[0] == '.' &&
         name.substr(name.size() - 4) == ".tmp";
}

// Creates a directory of the store where it is missing, its owner's only.
void MakeStoreDirectory(const std::string& dir) {
  if (HostDirectoryExists(dir)) return;
  RequireWritable("Postablage", dir.substr(0, dir.rfind('/')));
  MakeHostDirectories(dir, FileAccess::kOwnerOnly);
}

}  // namespace

std::string MailStore::MakeDirectory() {
  MakeStoreDirectory(ResolveDosPath("C:\\XP"));
  std::string dir = ResolveDosPath(kStoreDir);
  MakeStoreDirectory(dir);
  return dir;
}

MailStore MailStore::Open() { return MailStore(MakeDirectory()); }

MailStore MailStore::OpenSentCopies() {
  MakeDirectory();
  const std::string dir = ResolveDosPath(kSentCopiesDir);
  MakeStoreDirectory(dir);
  return MailStore(dir);
}

MailStore MailStore::OpenToRead() {
  const std::string xp = ResolveDosPath("C:\\XP");
  return MailStore(
      HostDirectoryExists(xp) ? ResolveDosPath(kStoreDir) : xp + "/POST",
      StoreAccess::kRead);
}

MailStore::MailStore(const std::string& host_dir, StoreAccess access)
    : dir_(host_dir), access_(access) {
  if (access_ == StoreAccess::kWrite) {
    if (!HostDirectoryExists(dir_))
      throw RunError(ErrorNo::kPathNotFound, dir_);
    RequireWritable("Postablage", dir_);
    // A store of an earlier version was open to every user of the machine.
    NarrowToOwner(dir_);
    lock_ = std::make_unique<HostFileLock>(dir_ + "/" + kLockName);
  } else if (!HostDirectoryExists(dir_)) {
    return;
  }
  Reconcile();
}

// Keeps, in place, the entries read from the index whose file is there as
// the index knew it, and those only listed whose body never came; the ids
// of files the index does not know (or knew otherwise) go to `unindexed`.
// Returns how many entries are kept.
size_t MailStore::KeepIndexedMails(const std::map<int, long long>& files,
                                   std::vector<int>& unindexed) {
  size_t kept = 0;
  auto file = files.begin();
  for (size_t at = 0; at < records_.size(); ++at) {
    StoreRecord& entry = records_[at];
    for (; file != files.end() && file->first < entry.id; ++file) {
      if (file->second >= 0) unindexed.push_back(file->first);
    }
    bool keep = false;
    if (file != files.end() && file->first == entry.id) {
      // A listed mail with a file was loaded since: its file tells it now.
      keep =
          file->second >= 0 && file->second == entry.size && !entry.listed_only;
      if (!keep && file->second >= 0) unindexed.push_back(entry.id);
      ++file;
    } else {
      keep = entry.listed_only;  // else its file was removed by hand
    }
    if (!keep) {
      dirty_ = true;
      continue;
    }
    if (kept != at) records_[kept] = std::move(entry);
    ++kept;
  }
  for (; file != files.end(); ++file) {
    if (file->second >= 0) unindexed.push_back(file->first);
  }
  records_.erase(records_.begin() + static_cast<long>(kept), records_.end());
  return kept;
}

void MailStore::Reconcile() {
  std::map<int, long long> files;  // id -> size
  for (const std::string& name : ListHostDirectory(dir_)) {
    if (IsLeftover(name)) {
      // Only the lock's holder removes one: for a reader it may be a write
      // still under way.
      if (lock_) RemoveHostFile(dir_ + "/" + name);
    } else if (int id = IdOfName(name)) {
      files[id] = HostFileSize(dir_ + "/" + name);
    }
  }
  index_read_ = HostFileIdOf(dir_ + "/" + kIndexName);
  std::optional<std::vector<StoreRecord>> index =
      ReadStoreIndex(dir_ + "/" + kIndexName);
  dirty_ = !index;
  // The records are put right in place: a store of 100,000 mails is not
  // held twice.
  records_ = index ? std::move(*index) : std::vector<StoreRecord>{};
  ids_by_key_hash_.clear();
  const auto by_id = [](const StoreRecord& a, const StoreRecord& b) {
    return a.id < b.id;
  };
  if (!std::is_sorted(records_.begin(), records_.end(), by_id)) {
    std::stable_sort(records_.begin(), records_.end(), by_id);
    dirty_ = true;
  }
  std::vector<int> unindexed;
  const size_t kept = KeepIndexedMails(files, unindexed);
  // Stored after the index was last written (a killed fetch), or changed.
  for (const int id : unindexed) {
    StoreEntry entry = DescribeMail(ReadHostFile(MailPath(id)));
    entry.id = id;
    records_.push_back(RecordOf(entry));
    dirty_ = true;
  }
  std::inplace_merge(records_.begin(),
                     records_.begin() + static_cast<long>(kept), records_.end(),
                     by_id);
  KeepOneRecordEachMail();
  next_id_ = std::max(files.empty() ? 1 : files.rbegin()->first + 1,
                      records_.empty() ? 1 : records_.back().id + 1);
}

void MailStore::KeepOneRecordEachMail() {
  // One record a mail, the lowest id first. Moving a record forward leaves
  // its id behind it, so the ids stay in order for Find() throughout.
  size_t listed = 0;
  for (size_t at = 0; at < records_.size(); ++at) {
    StoreRecord& record = records_[at];
    const std::string key(KeyOfLine(record.line));
    if (const int first = IdOfKey(key); first != 0) {
      // A second copy of a mail already kept (by hand) is not listed; a
      // later mail that only shares the Message-ID is, under a key of its
      // own.
      std::optional<StoreEntry> entry = EntryOfLine(record.line);
      if (record.listed_only || !entry ||
          !TakeAsOtherMail(first, ReadHostFile(MailPath(record.id)), *entry)) {
        dirty_ = true;
        continue;
      }
      record = RecordOf(*entry);
    }
    NoteKey(std::string(KeyOfLine(record.line)), record.id);
    if (listed != at) records_[listed] = std::move(record);
    ++listed;
  }
  records_.erase(records_.begin() + static_cast<long>(listed), records_.end());
}

uint64_t MailStore::KeyHash(std::string_view key) {
  return std::hash<std::string_view>{}(key);
}

int MailStore::IdOfKey(const std::string& key) const {
  const auto [first, last] = ids_by_key_hash_.equal_range(KeyHash(key));
  for (auto at = first; at != last; ++at) {
    const StoreRecord* record = FindRecord(at->second);
    if (record != nullptr && KeyOfLine(record->line) == key) return at->second;
  }
  return 0;
}

void MailStore::NoteKey(const std::string& key, int id) {
  ids_by_key_hash_.emplace(KeyHash(key), id);
}

bool MailStore::TakeAsOtherMail(int kept_id, std::string_view raw,
                                StoreEntry& entry) {
  // Only a Message-ID is shared by another mail; a hash of the bytes is not.
  if (!entry.key.starts_with('<')) return false;
  // Of a mail only listed no body is known: another one may be this one.
  const StoreRecord* kept = FindRecord(kept_id);
  if (kept != nullptr && kept->listed_only) {
    entry.key += " sha256:" + BodyHash(raw);
    return IdOfKey(entry.key) == 0;
  }
  auto hash = body_hashes_.find(kept_id);
  if (hash == body_hashes_.end())
    hash =
        body_hashes_.emplace(kept_id, BodyHash(ReadHostFile(MailPath(kept_id))))
            .first;
  const std::string body_hash = BodyHash(raw);
  if (body_hash == hash->second) return false;
  entry.key += " sha256:" + body_hash;
  return IdOfKey(entry.key) == 0;
}

void MailStore::RequireWriter() const {
  if (access_ != StoreAccess::kWrite)
    throw std::logic_error("store opened to read: " + dir_);
}

AddResult MailStore::Add(std::string_view raw, Durability durability) {
  RequireWriter();
  StoreEntry entry = DescribeMail(raw);
  if (const int kept = IdOfKey(entry.key);
      kept != 0 && !TakeAsOtherMail(kept, raw, entry)) {
    const int same = IdOfKey(entry.key);
    return {same != 0 ? same : kept, Added::kDuplicate};
  }
  int id = next_id_;
  while (!WriteNewHostFile(MailPath(id), raw, durability)) ++id;
  if (durability == Durability::kLater) unsynced_.push_back(MailPath(id));
  entry.id = id;
  next_id_ = id + 1;
  NoteKey(entry.key, id);
  records_.push_back(RecordOf(entry));
  dirty_ = true;
  ++added_since_index_;
  return {id, Added::kNew};
}

AddResult MailStore::AddListed(std::string_view header, long long size,
                               const std::string& source) {
  RequireWriter();
  StoreEntry entry = DescribeMail(header);
  // What the header alone says of the mail's kind is not to be trusted.
  entry.kind = MailKind::kPlain;
  entry.game = {};
  entry.size = size;
  entry.source = source;
  // Of a mail only listed the size stands for its content: another size
  // under a Message-ID kept is another mail.
  if (const int kept = IdOfKey(entry.key); kept != 0) {
    const StoreRecord* known = FindRecord(kept);
    if (!entry.key.starts_with('<') || known == nullptr || known->size == size)
      return {kept, Added::kDuplicate};
    entry.key += " size:" + std::to_string(size);
    if (const int same = IdOfKey(entry.key); same != 0)
      return {same, Added::kDuplicate};
  }
  const int id = next_id_++;
  entry.id = id;
  NoteKey(entry.key, id);
  records_.push_back(RecordOf(entry));
  dirty_ = true;
  ++added_since_index_;
  ++listed_since_index_;
  return {id, Added::kNew};
}

void MailStore::Sync() {
  RequireWriter();
  SyncHostFiles(unsynced_);
  unsynced_.clear();
}

void MailStore::SaveIndex() {
  RequireWriter();
  if (!dirty_) return;
  WriteStoreIndex(dir_ + "/" + kIndexName, records_);
  dirty_ = false;
  added_since_index_ = 0;
  listed_since_index_ = 0;
}

void MailStore::SaveIndexNowAndThen() {
  constexpr size_t kFewest = 200;
  if (added_since_index_ >= std::max(kFewest, records_.size() / 8)) SaveIndex();
}

void MailStore::RefreshIndex() {
  if (!dirty_) return;
  std::unique_ptr<HostFileLock> lock;
  if (!lock_) {
    lock = HostFileLock::TryTake(dir_ + "/" + kLockName);
    // A writer that came and went since this reader looked left an index
    // that knows more than the reader does.
    if (!lock || HostFileIdOf(dir_ + "/" + kIndexName) != index_read_) return;
  }
  try {
    WriteStoreIndex(dir_ + "/" + kIndexName, records_);
    dirty_ = false;
  } catch (const RunError&) {
  }
}

const StoreRecord* MailStore::FindRecord(int id) const {
  auto found = std::lower_bound(
      records_.begin(), records_.end(), id,
      [](const StoreRecord& r, int wanted) { return r.id < wanted; });
  return found != records_.end() && found->id == id ? &*found : nullptr;
}

std::optional<StoreEntry> MailStore::Find(int id) const {
  const StoreRecord* record = FindRecord(id);
  if (record == nullptr) return std::nullopt;
  return EntryOfLine(record->line);
}

std::vector<StoreEntry> MailStore::entries() const {
  std::vector<StoreEntry> entries;
  entries.reserve(records_.size());
  ForEachEntry(
      [&entries](const StoreEntry& entry) { entries.push_back(entry); });
  return entries;
}

void MailStore::ForEachEntry(
    const std::function<void(const StoreEntry&)>& visit) const {
  for (const StoreRecord& record : records_) {
    // Every record's line was made or checked by this program.
    if (std::optional<StoreEntry> entry = EntryOfLine(record.line))
      visit(*entry);
  }
}

std::string MailStore::MailPath(int id) const {
  return dir_ + "/" + std::to_string(id) + ".eml";
}

std::string MailStore::TextCopyDosPath(int id) {
  return std::string(kStoreDir) + "\\" + std::to_string(id) + ".txt";
}

}  // namespace qx::post
