// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/store/local_mailbox.h"

#include <cstdlib>

#include "platform/host_file.h"
#include "platform/host_install.h"

namespace qx::post {

// Returns the first choice that applies; only the path from MAIL is checked for existence, and
// with HOME unset the last resort is "/Maildir".
std::string LocalMailbox(const PostConfig& config) {
  if (!config.mailbox.empty()) return config.mailbox;
  const char* mail = std::getenv("MAIL");
  if (mail != nullptr && mail[0] != '\0' &&
      (HostFileExists(mail) || HostDirectoryExists(mail))) {
    return mail;
  }
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr ? home : "") + "/Maildir";
}

}  // namespace qx::post
