// SPDX-License-Identifier: GPL-3.0-or-later
// CrossPoint's side of the system: the message files QUORAX leaves in the
// AUTOEXEC directory, and the sender line of the mail copy it was started on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/config.h"
#include "common/text_reader.h"
#include "platform/dos_file.h"

namespace qx {

// CrossPointDir + "Autoexec\" + name, e.g. "chess1.msd".
std::string AutoexecPath(const Config& config, std::string_view name);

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

// The sender's address from the mail copy, read item by item from its start:
// each item containing "ABSENDER" (any case) gives the text after its first
// colon (the whole item without one), trimmed, cut before a "(" and trimmed
// again; such a cut ends the scan, otherwise a later item replaces the
// address. "" when there is no such item. An empty mail: 62.
std::string SenderAddress(std::string_view mail_path);
// The same from an open reader at the mail's start.
std::string SenderAddress(TextReader& reader);

}  // namespace qx
