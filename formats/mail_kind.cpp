// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/mail_kind.h"

#include "formats/game_block.h"
#include "platform/run_error.h"

namespace qx {

// Makes two passes over one reader, the invitation marker first and the block's begin line second,
// so a mail that holds both counts as an invitation.
bool FindInvitation(TextReader& reader) {
  return reader.FindItem(kInvitationMarker);
}

MailKind ClassifyLines(const std::vector<std::string>& lines) {
  try {
    TextReader reader = TextReader::FromBytes(TextOfLines(lines));
    if (reader.AtEnd()) return MailKind::kPlain;
    if (FindInvitation(reader)) return MailKind::kInvitation;
    // The failed marker search has used up the text.
    reader.Rewind();
    return FindDataBlock(reader) ? MailKind::kGame : MailKind::kPlain;
  } catch (const RunError&) {
    return MailKind::kPlain;  // larger than QUORAX reads a file
  }
}

}  // namespace qx
