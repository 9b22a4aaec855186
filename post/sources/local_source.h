// The local source a path names: a Maildir directory, an mbox file, or a
// single message file.
#pragma once

#include <memory>
#include <string>

#include "post/sources/mail_source.h"

namespace qx::post {

// Throws PostError when the path is neither a file nor a Maildir.
std::unique_ptr<MailSource> LocalSourceFor(const std::string& host_path);

}  // namespace qx::post
