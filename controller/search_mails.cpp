// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/search_mails.h"

#include <array>
#include <utility>

#include "controller/search_settings.h"
#include "formats/mail_kind.h"
#include "formats/message_file.h"

namespace qx {

namespace {

// Builds and writes the two German mails of the opponent search. A key is turned into a board name
// through this table, and a board name is the recipient of a posting, while the search request
// goes to the endpoint its caller passes. The text functions only compose lines from the
// configuration; the write functions hand those lines to WriteMessageFile with the path, the
// recipient and the shared subject.
constexpr std::array<std::pair<char, const char*>, 10> kBoards = {{
    {'1', "/BAERLIN-NET/SPORT/SCHACH"},
    {'2', "/FIDO/SCHACH.GER"},
    {'3', "/LIMNET/SPIELE/SCHACHRUNDEN"},
    {'4', "/MAUS/SCHACH"},
    {'5', "/PLAYFIELD/SPIELWIESE/FERNSCHACH"},
    {'6', "/T-NETZ/SCHACH"},
    {'7', "/VISTA/SCHACHMATT/PARTIEN"},
    {'8', "/TOPNET/SCHACH"},
    {'9', "/SPORTNET/BRETT-KARTENSPIELE/SCHACH"},
    {'0', "/Z-NETZ/ALT/SCHACH"},
}};

// The horizontal line of the PC character set.
std::string Rule(size_t length) { return std::string(length, '\xC4'); }

}  // namespace

const char* BoardOfKey(const std::string& key) {
  // An empty key would have no key[0] to compare, and a longer one such as "10" would otherwise
  // pass for "1".
  if (key.size() != 1) return nullptr;
  for (const auto& [board_key, board] : kBoards) {
    if (board_key == key[0]) return board;
  }
  return nullptr;
}

std::vector<std::string> SearchRequestText(const Config& config) {
  return {
      "*** Schachgegnersuche Quorax ***",
      config.own_address,
      config.user_name,
      std::string(34, '*'),
      "*** Schachgegnersuche  Quorax ***",
      std::string(34, '*'),
      kSearchRequestNotice,
      Rule(34),
  };
}

std::vector<std::string> BoardPostingText(const Config& config) {
  std::vector<std::string> lines = {
      "Diese Mail wurde automatisch von dem  Programm  Morvane  Quorax v1.0",
      "erstellt. Wenn Sie CrossPoint-Anwender sind und dieses  Schachprogramm",
      "benutzen, so gehen sie bitte von CrossPoint aus  auf  diese  Mail  und",
      "druecken die von Ihnen bei der  Installation  ausgewaehlte  Tastenkom-",
      "bination. Dann wird bei Ihnen ein neues Schachspiel aufgebaut und  der",
      "Absender dieser Mail ist bereits erfasst.",
      "",
      "Dann koennen Sie Ihren Zug ausfuehren und das von Quorax angefertigte",
      "und an XP uebergebene DatFile zurueck an den Absender versenden.",
      "",
  };
  lines.insert(lines.end(), kBoardPostingInformation.begin(),
               kBoardPostingInformation.end());
  lines.insert(lines.end(), {"", "", ""});
  lines.push_back(kInvitationMarker);
  // Must stay directly below the marker: SetUpInvitedGame takes the item read after the invitation
  // as OpponentAddress.
  lines.push_back(config.own_address);
  lines.push_back(std::string(38, '*'));
  lines.push_back(kBoardPostingNotice);
  lines.push_back(Rule(38));
  lines.push_back("");
  return lines;
}

void WriteSearchRequest(const Config& config, const std::string& endpoint) {
  WriteMessageFile(AutoexecPath(config, kSearchRequestFile), endpoint,
                   kSearchSubject, SearchRequestText(config));
}

void WriteBoardPosting(const Config& config, const std::string& board) {
  WriteMessageFile(AutoexecPath(config, kBoardPostingFile), board,
                   kSearchSubject, BoardPostingText(config));
}

}  // namespace qx
