// SPDX-License-Identifier: GPL-3.0-or-later
// The whole of a stored mail when it is wanted (opened, shown): its file in
// the store, or, for a mail the store only lists, the mail fetched from
// where it is (the IMAP folder, the Maildir, the mbox) and then kept as its
// file, so that it is fetched once.
#pragma once

#include <string>

#include "post/config.h"
#include "post/store/store_entry.h"

namespace qx::post {

// The raw mail of `entry`, a mail of the store at `store_host_dir`. A mail
// fetched from its source is written into the store where the drive lets
// it (a read-only drive shows it all the same). Throws PostError naming the
// mail and its source when it is gone there, TransferFailure when the
// server cannot be reached, RunError when the file cannot be read.
std::string LoadStoredMail(const ImapConfig& imap,
                           const std::string& store_host_dir,
                           const StoreEntry& entry);

}  // namespace qx::post
