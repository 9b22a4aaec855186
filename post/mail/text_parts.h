// SPDX-License-Identifier: GPL-3.0-or-later
// The text parts of a parsed mail, decoded to code-page-437 lines: every
// text/plain part (inline or attached, in any multipart and in attached
// messages), and other attachments that hold a game block or invitation.
#pragma once

#include <gmime/gmime.h>

#include <string>
#include <vector>

namespace qx::post {

struct TextPart {
  std::vector<std::string> lines;  // code page 437, without line ends
  bool attachment = false;         // Content-Disposition: attachment
  bool plain = false;              // text/plain
};

// In the order they appear in the mail. Transfer encodings are undone by
// GMime, the charset converted, format=flowed unflowed.
std::vector<TextPart> TextPartsOf(GMimeMessage* message);

}  // namespace qx::post
