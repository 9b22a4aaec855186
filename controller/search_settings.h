// SPDX-License-Identifier: GPL-3.0-or-later
// The settings of the opponent search that are the maker's to choose: the
// search server's three addresses, the notice lines of both mails and the
// information block of a board posting. Until the maker's real server is
// filled in, every address lies under a reserved name (example.org, .invalid,
// FidoNet zone 0), so that no mail reaches a stranger.
#pragma once

#include <array>

namespace qx {

// The server's endpoints for the keys "1" (InterNet), "2" (FidoNet: a name
// and a node address) and "3" (M-Netz: a name and a box), as shown on the
// page and written as the recipient. At most 35 characters each, so that the
// page line stays inside the panel.
extern const std::array<const char*, 3> kSearchServerEndpoints;

// The maker's notice line of a search request (at most 34 characters, the
// width of its frame lines).
extern const char* const kSearchRequestNotice;

// The maker's notice line of a board posting (at most 38 characters).
extern const char* const kBoardPostingNotice;

// Lines 15 to 30 of a board posting, for readers who do not have the
// program yet; lines 17, 20, 25 and 28 of the mail are empty.
extern const std::array<const char*, 16> kBoardPostingInformation;

}  // namespace qx
