// SPDX-License-Identifier: GPL-3.0-or-later
// The message files QUORAX leaves for CrossPoint in its Autoexec directory,
// the game replies "chess" + N + ".msd" among them: line 1 "Empfaenger: "
// and the recipient, line 2 "Betreff: " and the subject, two empty lines,
// the text from line 5 on; code page 437, written with CR LF and read with
// CR LF or LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/config.h"
#include "platform/dos_file.h"

namespace qx {

inline constexpr std::string_view kMessageFileSuffix = ".msd";

// CrossPointDir + "Autoexec\" + name, e.g. "chess1.msd".
std::string AutoexecPath(const Config& config, std::string_view name);

// The name of game reply N: "chess" + N + ".msd".
std::string ReplyFileName(int number);

// N of a name "chess" + N + ".msd" in any letter case, or 0.
int ReplyNumberOfName(std::string_view name);

// True for the name of a message file: something, then ".msd" in any
// letter case; a name starting with "." (a hidden file) is none.
bool IsMessageFileName(std::string_view name);

// The four header lines of a message file: "Empfaenger: " + recipient,
// "Betreff: " + subject, two empty lines. Control characters in recipient
// and subject are left out, so each stays on its own line.
std::vector<std::string> MessageHeaderLines(const std::string& recipient,
                                            const std::string& subject);

// Writes a message file whole: header, then the text lines, each ending in
// CR LF. The file appears complete or not at all (an older file of the name
// stays until the new one is in place). With OutputMode::kCreateNew nothing
// is written and the result is false when the name is taken by then.
// Errors throw RunError (76 for a missing directory, 61 disk full, ...).
bool WriteMessageFile(std::string_view dos_path, const std::string& recipient,
                      const std::string& subject,
                      const std::vector<std::string>& text_lines,
                      OutputMode mode = OutputMode::kReplace);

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

// Reads the form; the labels in any letter case. Lines 3 and 4 need not be
// empty, but they are not text.
MessageFile ParseMessageFile(std::string_view bytes);

}  // namespace qx
