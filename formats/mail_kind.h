// SPDX-License-Identifier: GPL-3.0-or-later
// What a mail holds for QUORAX, as its start-up dispatches on it: an
// invitation (its marker as an item, followed by the inviter's address), a
// game block, or neither.
#pragma once

#include <string>
#include <string_view>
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

// The kind of a text (code page 437, lines ending in CR LF or LF): the
// invitation marker as an item anywhere comes first, then a line that is
// exactly the block's begin line. An empty text is plain.
MailKind ClassifyText(std::string_view text);

// The same for the lines of a text.
MailKind ClassifyLines(const std::vector<std::string>& lines);

}  // namespace qx
