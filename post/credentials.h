// SPDX-License-Identifier: GPL-3.0-or-later
// The login to a mail server: the account as configured, and where its
// password comes from: the account's password_command, else ~/.netrc (which
// libcurl reads), else a question on the terminal. A password is never
// printed, logged or kept in a file by the post office.
#pragma once

#include <string>

#include "post/config.h"

namespace qx::post {

// What IMAP and SMTP accounts share.
struct ServerAccount {
  std::string url;
  std::string user;
  std::string password_command;
  std::string ca_file;
};

ServerAccount AccountOf(const SmtpConfig& smtp);
ServerAccount AccountOf(const ImapConfig& imap);

enum class PasswordSource {
  kNone,      // no login (no user, nothing in ~/.netrc)
  kCommand,   // the first line password_command printed
  kNetrc,     // libcurl takes login and password from the host's entry
  kTerminal,  // typed by the user
};

struct Credentials {
  std::string user;
  std::string password;    // for kCommand and kTerminal
  std::string netrc_path;  // for kNetrc
  PasswordSource source = PasswordSource::kNone;
};

// Resolves the login once per run. `server` names the server in messages.
// Before any password reaches the process (from the command, the terminal
// or, through libcurl, ~/.netrc) the process stops being dumpable.
// A password_command that fails or prints nothing, and a configured user
// without any way to a password, stop with a PostError of step "Passwort".
Credentials ResolveCredentials(const ServerAccount& account,
                               const std::string& server);

// The first line of the command's output, run through /bin/sh (the user
// wrote it as a shell command line); standard input stays the terminal, so
// a password manager can ask there. Throws PostError as above.
std::string PasswordFromCommand(const std::string& command,
                                const std::string& server);

}  // namespace qx::post
