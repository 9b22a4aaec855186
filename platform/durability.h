// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a written file must be on the disk before the write returns.
#pragma once

namespace qx {

// kSynced: the file and its name are synced before the call returns, so a
// power failure right after it keeps them. kLater: not synced by the call;
// for files a later SyncHostFileSystem covers, or hand-over files another
// program reads and deletes at once. A killed program leaves the same
// either way.
enum class Durability { kSynced, kLater };

}  // namespace qx
