// SPDX-License-Identifier: GPL-3.0-or-later
// The text copy of a mail that QUORAX is started on, as the mail program
// left it: header lines ("Absender: ADDRESS (NAME)" first, then
// "Empfänger: ADDRESS"), an empty line, then the body lines unchanged; code
// page 437, CR LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "post/mail/mail_decode.h"

namespace qx::post {

// The sender line always carries the parentheses (empty without a name), so
// QUORAX's sender scan stops on it and no later line of the body replaces
// the address.
std::vector<std::string> TextCopyLines(const DecodedMail& mail);

// The same lines as one text, each ending in CR LF, as the file holds them.
std::string TextCopyText(const DecodedMail& mail);

// Writes the lines to a DOS path, atomically, as its owner's only. Throws
// PostError "Textkopie PATH: nicht beschreibbar, ..." when its directory
// cannot be written, RunError for other failures.
void WriteTextCopy(std::string_view dos_path, const DecodedMail& mail);

}  // namespace qx::post
