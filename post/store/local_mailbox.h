// SPDX-License-Identifier: GPL-3.0-or-later
// The local mailbox the post office fetches from when no path is given.
#pragma once

#include <string>

#include "post/config.h"

namespace qx::post {

// [local] mailbox, else $MAIL when it names a file or directory, else
// ~/Maildir.
std::string LocalMailbox(const PostConfig& config);

}  // namespace qx::post
