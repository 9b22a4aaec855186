// SPDX-License-Identifier: GPL-3.0-or-later
// The game book of drive C as it stands now: the stored mails with the
// replies in the CrossPoint directory that C:\Quorax.cfg names and those
// fetched from the account's Sent folder.
#pragma once

#include <vector>

#include "post/games/game_book.h"
#include "post/store/store_entry.h"

namespace qx::post {

// Without C:\Quorax.cfg (or its drive) there are no replies, only the
// mails. Throws RunError for a configuration file that cannot be read.
GameBook LoadGameBook(const std::vector<StoreEntry>& mails);

// Seconds since 1970.
long long NowSeconds();

}  // namespace qx::post
