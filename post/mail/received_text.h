// SPDX-License-Identifier: GPL-3.0-or-later
// A file that holds one received game, as QUORAX is to read it: a mail as it
// came from a server (an .eml file) becomes its text copy; a text copy or a
// reply file stays as it is.
#pragma once

#include <string>
#include <string_view>

namespace qx::post {

// True when the header lines (up to the first empty line) hold a field that
// only an Internet mail has: From:, MIME-Version:, Content-Type: or
// Content-Transfer-Encoding:; or when the file starts with an mbox "From "
// line. A text copy ("Absender:", "Empfänger:", "Betreff:", "Datum:") and a
// reply file ("Empfaenger:", "Betreff:") have none of them.
bool IsInternetMail(std::string_view bytes);

// The text copy of a mail (code page 437, CR LF, as WriteTextCopy writes
// it), or the bytes unchanged when they are no Internet mail.
std::string ReceivedText(std::string_view bytes);

}  // namespace qx::post
