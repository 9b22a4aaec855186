// SPDX-License-Identifier: GPL-3.0-or-later
// The store's index file: one line per stored mail, so that listing and
// deduplication need not decode every mail. Only a cache: the mail files
// are the truth, and a missing, stale or damaged index is rebuilt from them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "post/store/store_entry.h"

namespace qx::post {

// An entry as the store keeps it in memory: its line of the index, which
// holds every field in a fraction of the memory of a StoreEntry (a store of
// 100,000 mails fits in a few tens of megabytes), and the few fields the
// store looks at without decoding the line.
struct StoreRecord {
  int id = 0;
  bool listed_only = false;  // StoreEntry::ListedOnly()
  long long size = 0;
  std::string line;  // without its line end
};

// The record of an entry, and the entry of a record's line (nullopt for a
// line this program did not write).
StoreRecord RecordOf(const StoreEntry& entry);
std::optional<StoreEntry> EntryOfLine(std::string_view line);
// The key field of a record's line.
std::string_view KeyOfLine(std::string_view line);

// The records of an index file, each line checked, or nullopt when it is
// missing or not an index this program wrote (then every entry is rebuilt).
std::optional<std::vector<StoreRecord>> ReadStoreIndex(
    const std::string& host_path);

// Replaces the index file atomically, as its owner's only. Throws RunError.
void WriteStoreIndex(const std::string& host_path,
                     const std::vector<StoreRecord>& records);

}  // namespace qx::post
