// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/transport/credentials.h"

#include <cstdlib>
#include <map>
#include <utility>

#include "platform/console.h"
#include "platform/host_install.h"
#include "platform/host_process.h"
#include "platform/private_memory.h"
#include "post/mail/charset.h"
#include "post/post_error.h"

namespace qx::post {
namespace {

// Decides where the password for a mail server login comes from and fetches it, except for
// ~/.netrc, of which only the path is passed on. ResolveCredentials tries the configured command,
// then the netrc file, then a password typed by the user. Typed answers given through the
// installed prompt sit in a process-wide map keyed by host and user. That map can be written out
// as text and read back by another process, which then finds the answers before it would ask. The
// prompt and the map are plain function-local statics without a lock.
std::string FirstLine(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

std::string NetrcPath() {
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr ? home : "") + "/.netrc";
}

// Returned by reference, so that SetPasswordPrompt can assign through it; an empty function means
// that no prompt is installed.
PasswordPrompt& Prompt() {
  static PasswordPrompt prompt;
  return prompt;
}

// The passwords typed, by host and user ("HOST\nUSER").
std::map<std::string, std::string>& Told() {
  static std::map<std::string, std::string> told;
  return told;
}

}  // namespace

void SetPasswordPrompt(PasswordPrompt prompt) { Prompt() = std::move(prompt); }

// Each password as "HOST\nUSER", NUL, password, NUL: neither a host, a user
// nor a password holds a NUL.
std::string TypedPasswords() {
  std::string text;
  for (const auto& [key, password] : Told()) {
    text += key;
    text += '\0';
    text += password;
    text += '\0';
  }
  return text;
}

// Reads pairs until the text ends; a last pair without its closing NUL is dropped. For "h\nu",
// NUL, "pw", NUL the key ends at 3, the password at 6, and the next pair would start at 7. A key
// that is already known gets the new password.
void TakeTypedPasswords(const std::string& text) {
  KeepMemoryPrivate();
  for (size_t start = 0; start < text.size();) {
    const size_t key_end = text.find('\0', start);
    if (key_end == std::string::npos) break;
    const size_t end = text.find('\0', key_end + 1);
    if (end == std::string::npos) break;
    Told()[text.substr(start, key_end - start)] =
        text.substr(key_end + 1, end - key_end - 1);
    start = end + 1;
  }
}

void ForgetTypedPasswords() { Told().clear(); }

std::string HostOf(std::string_view url) {
  size_t start = url.find("://");
  start = start == std::string_view::npos ? 0 : start + 3;
  std::string_view rest = url.substr(start);
  rest = rest.substr(0, rest.find('/'));
  if (const size_t at = rest.rfind('@'); at != std::string_view::npos)
    rest.remove_prefix(at + 1);
  if (!rest.empty() && rest.front() == '[')
    return std::string(rest.substr(0, rest.find(']') + 1));
  return std::string(rest.substr(0, rest.find(':')));
}

// The fields are filled by position and all are strings, so a changed order in ServerAccount would
// still compile here.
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
  // Further lines of output are ignored, but an empty first line counts as no password even when
  // text follows it.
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
  // The file's existence alone decides: whether it has an entry for this host is not looked at,
  // and the prompt is not reached.
  if (netrc) {
    credentials.netrc_path = NetrcPath();
    credentials.source = PasswordSource::kNetrc;
    return credentials;
  }
  const std::string question =
      "Passwort f\x81r " + Utf8ToCp437(account.user) + " an " + server + ": ";
  // Must be built the same way in parent and child, as TypedPasswords hands these keys over
  // unchanged.
  const std::string key = HostOf(account.url) + "\n" + account.user;
  auto told = Told().find(key);
  if (told != Told().end() || Prompt()) {
    if (told == Told().end()) {
      std::optional<std::string> typed = Prompt()(question);
      if (typed && !typed->empty())
        told = Told().emplace(key, std::move(*typed)).first;
    }
    if (told != Told().end()) {
      credentials.password = told->second;
      credentials.source = PasswordSource::kTerminal;
      return credentials;
    }
  }
  std::string typed;
  // An installed prompt replaces the terminal altogether: when it gives no answer, the error below
  // follows instead of a second question.
  if (!Prompt() && ConsoleIsInteractive() &&
      ConsoleReadSecret(question, typed)) {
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
