// SPDX-License-Identifier: GPL-3.0-or-later
// A message file QUORAX left for sending (".msd"): line 1 "Empfaenger: "
// and the recipient, line 2 "Betreff: " and the subject, two empty lines,
// the text from line 5 on; code page 437, CR LF (LF read too).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qx::post {

enum class Recipient {
  kMailAddress,  // one address with a local part and a domain
  kBoard,        // a public board, such as "/VISTA/SCHACHMATT/PARTIEN"
  kMissing,      // line 1 names nobody
};

struct MessageFile {
  bool readable = false;          // false: not the form above
  std::string recipient;          // code page 437, blanks at both ends removed
  std::string subject;            // code page 437
  std::vector<std::string> text;  // line 5 on, without line ends
  Recipient kind = Recipient::kMissing;
};

// Reads the form. Lines 3 and 4 need not be empty, but they are not text.
MessageFile ParseMessageFile(std::string_view bytes);

// "<hash>@<domain of the sender>": the same file always gives the same id,
// so a message sent again after a crash is recognised as the same one.
// Without a sender domain the right side is "qxpost.invalid".
std::string MessageIdOf(std::string_view bytes, std::string_view from_address);

}  // namespace qx::post
