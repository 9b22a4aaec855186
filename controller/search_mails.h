// SPDX-License-Identifier: GPL-3.0-or-later
// The two mails of the opponent search: the search request to the server
// ("Mv_Servr.msd") and the new-game invitation posted into a chess board
// ("QuoraxB.msd"), both message files in CrossPoint's Autoexec directory.
#pragma once

#include <string>
#include <vector>

#include "common/config.h"

namespace qx {

inline constexpr const char* kSearchRequestFile = "Mv_Servr.msd";
inline constexpr const char* kBoardPostingFile = "QuoraxB.msd";
inline constexpr const char* kSearchSubject = "Quorax V1.0 Schachgegnersuche";

// The board a key "1".."9", "0" posts into ("/Z-NETZ/ALT/SCHACH" for "0"),
// or nullptr for any other key.
const char* BoardOfKey(const std::string& key);

// The text of each mail after its four header lines (mail lines 5 on).
std::vector<std::string> SearchRequestText(const Config& config);
std::vector<std::string> BoardPostingText(const Config& config);

// Writes the mail whole, replacing an earlier one of the same offer. A
// missing Autoexec directory ends the program (76).
void WriteSearchRequest(const Config& config, const std::string& endpoint);
void WriteBoardPosting(const Config& config, const std::string& board);

}  // namespace qx
