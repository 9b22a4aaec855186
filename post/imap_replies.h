// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the untagged replies of the IMAP commands the post office sends
// itself: STATUS and UID SEARCH.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qx::post {

struct FolderStatus {
  uint64_t messages = 0;
  uint64_t uidvalidity = 0;
  uint64_t uidnext = 0;
};

// The values of a "* STATUS folder (MESSAGES n UIDVALIDITY n ...)" line
// among `replies`; nullopt when there is none with a UIDVALIDITY.
std::optional<FolderStatus> ParseStatusReply(std::string_view replies);

// Every number of the "* SEARCH ..." lines among `replies`, ascending and
// once each.
std::vector<uint64_t> ParseSearchReply(std::string_view replies);

// A set of UIDs in the form "1:4,7,9:10", for a command.
std::string UidSet(const std::vector<uint64_t>& uids);

}  // namespace qx::post
