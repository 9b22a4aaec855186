// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the untagged replies of the IMAP commands the post office sends
// itself: STATUS, UID SEARCH, LIST.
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

// The numbers of the "* SEARCH" replies among `replies` to a search within
// the UIDs lo..hi, ascending and once each. A reply that cannot be read
// whole is never taken in part: nullopt when a line is no untagged reply
// (the rest of a line cut by the transport) or a SEARCH reply holds a word
// that is no number within lo..hi.
std::optional<std::vector<uint64_t>> ParseSearchWindow(std::string_view replies,
                                                       uint64_t lo,
                                                       uint64_t hi);

// The name (on the wire: modified UTF-7, unquoted) of the first folder of
// the "* LIST" replies among `replies` that carries the attribute \Sent and
// can be selected; nullopt when there is none. A name the server sent as a
// literal cannot be read here and is passed over.
std::optional<std::string> SentFolderOf(std::string_view replies);

// A set of UIDs in the form "1:4,7,9:10", for a command.
std::string UidSet(const std::vector<uint64_t>& uids);

}  // namespace qx::post
