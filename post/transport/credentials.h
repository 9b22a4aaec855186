// SPDX-License-Identifier: GPL-3.0-or-later
// The login to a mail server: the account as configured, and where its
// password comes from: the account's password_command, else ~/.netrc (which
// libcurl reads), else a question on the terminal. A password is never
// printed, logged or kept in a file by the post office.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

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

// Asks for a password where neither password_command nor ~/.netrc gives
// one, instead of the terminal: the screen sets one. It gets the question
// (code page 437) and gives the password typed (UTF-8), or nullopt. An
// answer is kept for the rest of the run, for the same user at the same
// host. nullptr: the terminal again.
using PasswordPrompt =
    std::function<std::optional<std::string>(const std::string& question)>;
void SetPasswordPrompt(PasswordPrompt prompt);

// The passwords typed in this run, as one text for a child qxpost's standard
// input (the screen's jobs): "" when none was typed.
std::string TypedPasswords();
// Takes such a text: its passwords count as typed in this run.
void TakeTypedPasswords(const std::string& text);
// Forgets every typed password (one may have been wrong).
void ForgetTypedPasswords();

// The host of a server URL ("imaps://mail.example.org:993/" gives
// "mail.example.org", "smtp://[::1]:587/" gives "[::1]").
std::string HostOf(std::string_view url);

// The first line of the command's output, run through /bin/sh (the user
// wrote it as a shell command line); standard input stays the terminal, so
// a password manager can ask there. Throws PostError as above.
std::string PasswordFromCommand(const std::string& command,
                                const std::string& server);

}  // namespace qx::post
