// SPDX-License-Identifier: GPL-3.0-or-later
// Which received mail a reply answers: for a game reply of turn n, the
// latest game mail from its recipient that carried turn n - 1; for the
// opening move, the latest invitation from the recipient.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "post/outbox/outgoing_message.h"
#include "post/store/store_entry.h"

namespace qx::post {

// `recipient` in UTF-8, `lines` the reply's text (code page 437). Nothing
// for a mail that carries no game or when no such mail was received.
std::optional<ThreadParent> FindThreadParent(
    const std::vector<StoreEntry>& received, const std::string& recipient,
    const std::vector<std::string>& lines);

}  // namespace qx::post
