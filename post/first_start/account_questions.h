// SPDX-License-Identifier: GPL-3.0-or-later
// The mail account that a first start asks for (the servers, the login, the
// way to the password) and the post.conf it becomes. The password itself is
// never asked here and never written.
#pragma once

#include <string>
#include <string_view>

#include "common/dialogue.h"

namespace qx::post {

// Where the password of the account comes from.
enum class PasswordWay {
  kCommand,  // password_command prints it
  kNetrc,    // ~/.netrc holds it
  kAsked,    // qxpost asks each time
};

// The answers, UTF-8. An empty URL means no server: the local mailbox for
// receiving, /usr/sbin/sendmail for sending.
struct AccountAnswers {
  std::string imap_url;
  std::string smtp_url;
  std::string user;
  PasswordWay password = PasswordWay::kCommand;
  std::string password_command;
  std::string ca_file;  // "" : the system's certificates
};

enum class ServerKind { kImap, kSmtp };

// The URL of a server answer: a URL is kept as it is (its scheme must fit
// the kind); a host name, with ":PORT" or without, becomes imaps://HOST/
// (imap://HOST:143/ for port 143, STARTTLS) or smtp://HOST:587/
// (smtps://HOST:465/ for port 465). "" for an answer that names no server
// (blank, a scheme of the other kind, blanks inside).
std::string ServerUrlOf(std::string_view answer, ServerKind kind);

// Asks for the account, each answer checked as it comes; `answers` holds
// what the questions offer (an empty answer keeps it, "-" takes a server
// away) and, at the end, what was answered. `netrc_text` is the content of
// ~/.netrc ("" without one), to say what is missing there. False when the
// input ends: `answers` is then half changed and must not be written.
bool AskAccount(Dialogue& dialogue, AccountAnswers& answers,
                const std::string& netrc_text);

// True when ~/.netrc's text has an entry ("machine HOST") for the host.
bool NetrcNamesHost(const std::string& netrc_text, const std::string& host);

// post.conf for the answers, with `drive` as its drive line when not empty.
std::string PostConfText(const AccountAnswers& answers,
                         const std::string& drive);

}  // namespace qx::post
