// SPDX-License-Identifier: GPL-3.0-or-later
// The mails of write_mails.py, written once per test run into a temporary
// directory, and the text they are expected to decode to.
#pragma once

#include <string>
#include <vector>

namespace qx::post::testing {

// Host path of a written mail, e.g. WrittenMail("base64") (".eml" added),
// or of the mbox / Maildir written beside them ("all.mbox", "Maildir").
std::string WrittenMail(const std::string& name);

// The body lines of the sample game mail (code page 437), the text every
// game mail of the writer carries.
std::vector<std::string> SampleBodyLines();

// The whole file as bytes.
std::string FileBytes(const std::string& host_path);

}  // namespace qx::post::testing
