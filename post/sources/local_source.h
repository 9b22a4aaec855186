// SPDX-License-Identifier: GPL-3.0-or-later
// The local source a path names: a Maildir directory, an mbox file, or a
// single message file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "post/sources/mail_source.h"

namespace qx::post {

// The step that reading the source is, for messages: "Quelle PATH".
std::string SourceStep(const std::string& host_path);

// Throws PostError when the path is neither a file nor a Maildir. A Maildir
// hands on a message over `max_mail_bytes` as its header only.
std::unique_ptr<MailSource> LocalSourceFor(
    const std::string& host_path, uint64_t max_mail_bytes = UINT64_MAX);

}  // namespace qx::post
