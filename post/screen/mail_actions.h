// SPDX-License-Identifier: GPL-3.0-or-later
// What the screen does with one stored mail: its text for the viewer, its
// text copy for QUORAX, and the replies QUORAX leaves.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "post/config.h"

namespace qx::post {

// The bytes of a stored mail; a mail the store only lists is fetched from
// where it is (`imap` for the server's). Throws RunError, PostError.
std::string StoredMail(const ImapConfig& imap, int id);

// The lines the viewer shows for a stored mail: sender, subject, date, an
// empty line and the decoded text. Read without the store's lock (a mail
// file is whole or absent), so a fetch running meanwhile does not hold it
// up; a mail the store only lists is fetched from where it is (`imap` for
// the server's). Throws RunError, PostError.
std::vector<std::string> StoredMailText(const ImapConfig& imap, int id);

// Writes the text copy of a stored mail; returns its DOS path. Throws as
// StoredMailText.
std::string WriteStoredTextCopy(const ImapConfig& imap, int id);

// Writes a text copy that holds only the sender line for `address`, so that
// QUORAX's "Neues Spiel" offers it; returns its DOS path. Throws RunError.
std::string WriteNewGameCopy(const std::string& address_cp437);

// The message files in the Autoexec directory of the CrossPoint directory
// that C:\Quorax.cfg names, each with its content; empty when there is no
// such directory. Throws RunError for an unreadable configuration.
std::map<std::string, std::string> WaitingReplies();

}  // namespace qx::post
