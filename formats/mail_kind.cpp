// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/mail_kind.h"

#include "formats/game_block.h"

namespace qx {

bool FindInvitation(TextReader& reader) {
  return reader.FindItem(kInvitationMarker);
}

MailKind ClassifyText(std::string_view text) {
  TextReader reader = TextReader::FromBytes(text);
  if (reader.AtEnd()) return MailKind::kPlain;
  if (FindInvitation(reader)) return MailKind::kInvitation;
  reader.Rewind();
  return FindDataBlock(reader) ? MailKind::kGame : MailKind::kPlain;
}

MailKind ClassifyLines(const std::vector<std::string>& lines) {
  return ClassifyText(TextOfLines(lines));
}

}  // namespace qx
