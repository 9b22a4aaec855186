// SPDX-License-Identifier: GPL-3.0-or-later
// The mail the post office sends for a message file: an RFC 5322 message
// built with GMime, its text as UTF-8 in quoted-printable, so that no line
// is longer than 76 characters and trailing blanks of record lines survive
// every mail path.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/message_file.h"
#include "post/config.h"

namespace qx::post {

// The mail a reply answers, so that mail programs thread a game.
struct ThreadParent {
  std::string message_id;               // without angle brackets
  std::vector<std::string> references;  // the parent's own References
};

struct OutgoingHeaders {
  IdentityConfig from;     // UTF-8
  std::string message_id;  // without angle brackets
  int64_t date_s = 0;      // seconds since 1970
  const ThreadParent* parent = nullptr;
};

enum class LineEnds { kCrLf, kLf };

// The message for a readable file with a mail address as recipient. The
// subject and text are converted from code page 437; the text's lines stay
// as they are, the last one ending in a line end.
std::string BuildOutgoingMessage(const MessageFile& file,
                                 const OutgoingHeaders& headers,
                                 LineEnds line_ends);

// "<hash>@<domain of the sender>": the same file always gives the same id,
// so a message sent again after a crash is recognised as the same one.
// Without a sender domain the right side is "qxpost.invalid".
std::string MessageIdOf(std::string_view bytes, std::string_view from_address);

// Code page 437 to UTF-8 for mail text: control codes stay control codes.
std::string Cp437TextToUtf8(std::string_view cp437);

}  // namespace qx::post
