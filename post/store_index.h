// SPDX-License-Identifier: GPL-3.0-or-later
// The store's index file: one line per stored mail, so that listing and
// deduplication need not decode every mail. Only a cache: the mail files
// are the truth, and a missing, stale or damaged index is rebuilt from them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "post/store_entry.h"

namespace qx::post {

// The entries of an index file, or nullopt when it is missing or not an
// index this program wrote (then every entry is rebuilt).
std::optional<std::vector<StoreEntry>> ReadStoreIndex(
    const std::string& host_path);

// Replaces the index file atomically, as its owner's only. Throws RunError.
void WriteStoreIndex(const std::string& host_path,
                     const std::vector<StoreEntry>& entries);

}  // namespace qx::post
