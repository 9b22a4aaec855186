// SPDX-License-Identifier: GPL-3.0-or-later
// The header fields of a mail that the post office shows, threads and
// deduplicates by: decoded, in UTF-8, without control characters.
#pragma once

#include <gmime/gmime.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qx::post {

struct MailHeaders {
  std::string from_address;  // the bare address of the first From mailbox
  std::string from_name;     // its display name, may be empty
  std::string to_address;    // the bare address of the first To mailbox
  std::string subject;
  std::string message_id;  // without angle brackets
  std::vector<std::string> in_reply_to;
  std::vector<std::string> references;
  int64_t date_s = 0;  // seconds since 1970, 0 when unknown
};

MailHeaders ReadMailHeaders(GMimeMessage* message);

// Control characters (tabs and line ends among them) become blanks; blanks
// at both ends are removed.
std::string CleanHeaderText(const char* text);

}  // namespace qx::post
