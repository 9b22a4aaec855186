// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/credentials.h"

#include <cstdlib>

#include "platform/console.h"
#include "platform/host_install.h"
#include "platform/host_process.h"
#include "platform/private_memory.h"
#include "post/charset.h"
#include "post/post_error.h"

namespace qx::post {
namespace {

// Finds the login for a mail server by trying the password sources in a fixed order, where the
// first one configured decides alone: a password_command that fails throws and does not fall back
// to ~/.netrc or the terminal. ResolveCredentials picks the source and records it,
// PasswordFromCommand runs the command, and the helpers here cut its output to one line and locate
// the netrc file. Memory is made private before any of the sources is used.
std::string FirstLine(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

std::string NetrcPath() {
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr ? home : "") + "/.netrc";
}

}  // namespace

ServerAccount AccountOf(const SmtpConfig& smtp) {
  return {smtp.url, smtp.user, smtp.password_command, smtp.ca_file};
}

ServerAccount AccountOf(const ImapConfig& imap) {
  return {imap.url, imap.user, imap.password_command, imap.ca_file};
}

std::string PasswordFromCommand(const std::string& command,
                                const std::string& server) {
  const std::string step = server + " Passwort";
  const PipedRun run =
      RunHostProgramPiped("/bin/sh", {"-c", command}, std::nullopt);
  // A negative status means the shell could not be started; a positive one is reported as the
  // number the command ended with.
  if (run.status != 0) {
    // Only what the command said on standard error: its output may be the
    // password.
    std::string cause =
        run.status < 0
            ? "password_command l\x84sst sich nicht starten"
            : "password_command endete mit " + std::to_string(run.status);
    const std::string said = FirstLine(run.errors);
    if (!said.empty()) cause += " (" + Utf8ToCp437(said) + ")";
    throw PostError(step, cause);
  }
  // Only the first line counts, so output of "secret\nuser: me\n" gives "secret"; an empty first
  // line is refused even if more text follows.
  std::string password = FirstLine(run.output);
  if (password.empty())
    throw PostError(step, "password_command gab kein Passwort aus");
  return password;
}

Credentials ResolveCredentials(const ServerAccount& account,
                               const std::string& server) {
  Credentials credentials;
  credentials.user = account.user;
  const bool netrc = HostFileExists(NetrcPath());
  // All three must be missing: a netrc file alone still leads to kNetrc, with an empty user.
  if (account.password_command.empty() && !netrc && account.user.empty())
    return credentials;
  // A core dump of this process would hold the password.
  KeepMemoryPrivate();
  if (!account.password_command.empty()) {
    credentials.password =
        PasswordFromCommand(account.password_command, server);
    credentials.source = PasswordSource::kCommand;
    return credentials;
  }
  if (netrc) {
    // Only the path is handed on; the password field stays empty for this source.
    credentials.netrc_path = NetrcPath();
    credentials.source = PasswordSource::kNetrc;
    return credentials;
  }
  // Reached only with a user set, no command and no netrc file, so the question can name the user.
  std::string typed;
  if (ConsoleIsInteractive() &&
      ConsoleReadSecret("Passwort f\x81r " + Utf8ToCp437(account.user) +
                            " an " + server + ": ",
                        typed)) {
    credentials.password = std::move(typed);
    credentials.source = PasswordSource::kTerminal;
    return credentials;
  }
  throw PostError(server + " Passwort",
                  "keins f\x81r " + Utf8ToCp437(account.user) +
                      ": password_command in post.conf, ~/.netrc oder qxpost "
                      "am Terminal aufrufen");
}

}  // namespace qx::post
