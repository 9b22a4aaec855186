// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/search_settings.h"

namespace qx {

// Holds the constant texts of the opponent search. SearchRequestText and BoardPostingText copy the
// notices and the information block as they stand, without checking or cutting their width.
const std::array<const char*, 3> kSearchServerEndpoints = {
    "gegnersuche@quorax.example.org",
    "Quorax Server @ 0:999/999",
    "QUORAX-SERVER @ SUCHBOX.INVALID",
};

const char* const kSearchRequestNotice = "Erstellt mit Morvane Quorax V1.0";

const char* const kBoardPostingNotice = "Einladung von Morvane Quorax V1.0";

// All sixteen entries must be given: with fewer, the rest would be null pointers, and
// BoardPostingText would build strings from them. A change of the count has to be made in the
// header's declaration too.
const std::array<const char*, 16> kBoardPostingInformation = {
    "Sie kennen Quorax noch nicht? Quorax ist ein Fernschachprogramm",
    "fuer CrossPoint: Sie spielen Schach per Mail, Zug um Zug am Brett.",
    "",
    "Quorax ist kostenlos. Sie duerfen es frei benutzen und weitergeben.",
    "Es laeuft unter DOS zusammen mit CrossPoint.",
    "",
    "So bekommen Sie Quorax:",
    " - per Mail: Schicken Sie eine Mail mit dem Betreff \"Quorax\" an",
    "   quorax-versand@example.org, das Programm kommt per Mail zurueck.",
    " - im Web: http://quorax.example.org/ zum Herunterladen.",
    "",
    "Nach der Installation gehen Sie in CrossPoint auf diese Mail und",
    "druecken die Quorax-Tastenkombination: Ihr Spiel beginnt.",
    "",
    "Viel Spass beim Fernschach!",
    "Ihr Morvane-Quorax-Team",
};

}  // namespace qx
