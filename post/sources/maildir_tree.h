// SPDX-License-Identifier: GPL-3.0-or-later
// The Maildirs of a folder tree as mbsync, offlineimap or a mail program
// keeps an account (~/Mail with INBOX/, Archiv/, Listen/Foo/ or Maildir++
// folders such as .Sent), each with what it holds for the post office.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qx::post {

enum class FolderRole {
  kReceived,  // mail that came in: into the store
  kSent,      // the user's own mails: their game replies join the sent ones
  kSkipped,   // trash, junk, drafts: nothing of a game belongs there
};

// What a folder holds, by its name (the last part of its path; of a
// Maildir++ name such as ".INBOX.Sent" the part after the last dot), in
// English or German as mail programs and servers name them.
FolderRole RoleOfFolder(std::string_view name);

struct TreeMaildir {
  std::string path;
  FolderRole role = FolderRole::kReceived;
};

// Every Maildir at `host_dir` or below it, in the order of their paths;
// symbolic links are not followed and no Maildir's new/, cur/ or tmp/ is
// searched. Empty when there is none.
std::vector<TreeMaildir> MaildirsUnder(const std::string& host_dir);

}  // namespace qx::post
