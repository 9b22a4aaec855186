// SPDX-License-Identifier: GPL-3.0-or-later
// What a mail holds for QUORAX, as its start-up dispatches on it: an
// invitation (its marker as an item, followed by the inviter's address), a
// game block, or neither.
#pragma once

#include <string>
#include <vector>

#include "common/text_reader.h"

namespace qx {

inline constexpr const char* kInvitationMarker =
    "*** Morvane Quorax: Call NewGame ***";

enum class MailKind { kPlain, kInvitation, kGame };

// Reads items from the reader's position until one equals the invitation
// marker (true; the reader stands right after it) or the file ends after an
// item (false). The first item is always read: an empty file gives 62.
bool FindInvitation(TextReader& reader);

// The kind of the lines of a text (code page 437), as QUORAX reads them
// from a file that ends each in CR LF: the invitation marker as an item
// anywhere comes first, then a line that is exactly the block's begin line.
// No lines, or more than QUORAX reads of a file, are plain.
MailKind ClassifyLines(const std::vector<std::string>& lines);

}  // namespace qx
