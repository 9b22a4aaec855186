// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/first_start/account_questions.h"

#include <cctype>
#include <functional>
#include <sstream>
#include <vector>

#include "common/blank_trim.h"
#include "platform/cp437.h"
#include "platform/host_install.h"
#include "post/transport/credentials.h"

namespace qx::post {
namespace {

// Why a value cannot stand in post.conf, or "": a line end would end it,
// and the INI reader takes what follows " ;" for a comment.
std::string Unwritable(const std::string& value) {
  // The cast matters where char is signed: the bytes of a UTF-8 umlaut would be negative there and
  // be refused as control characters.
  for (char ch : value) {
    if (static_cast<unsigned char>(ch) < 32)
      return "Bitte ohne Steuerzeichen eingeben.";
  }
  // Only a semicolon after a blank or tab is refused: "a;b" passes, "a ;b" does not.
  if (value.find(" ;") != std::string::npos ||
      value.find("\t;") != std::string::npos) {
    return "Bitte ohne \" ;\": post.conf n\x84hme den Rest als Kommentar.";
  }
  return "";
}

// Says why an answer is refused and may put it into its stored form.
using Refusal = std::function<std::string(std::string& value)>;

// Asks until an answer is taken, the current value in brackets: an empty
// answer keeps it, "-" empties it. False when the input ends.
bool AskValue(Dialogue& dialogue, const std::string& question,
              std::string& value, const Refusal& refusal) {
  for (;;) {
    const std::optional<std::string> answer =
        dialogue.Ask(question + " [" + Utf8ToCp437(value) + "]: ");
    if (!answer) return false;
    const std::string text(TrimSpaces(*answer));
    // Typed text is code page 437 and is converted to UTF-8 for storing; a kept value is UTF-8
    // already and must not be converted again.
    std::string candidate = text.empty()  ? value
                            : text == "-" ? std::string()
                                          : Cp437ToUtf8(text);
    std::string why = Unwritable(candidate);
    // A kept value is checked like a new one, so Enter on an empty user name is refused. The
    // refusal works on the candidate, which it may rewrite; the caller's value changes only once
    // the answer is accepted.
    if (why.empty()) why = refusal(candidate);
    if (why.empty()) {
      value = candidate;
      return true;
    }
    dialogue.Warn(why);
  }
}

// Checks a server answer and replaces it with its full URL, so the next round offers the URL in
// brackets. An empty answer passes, as it means no server. The kind is captured by value because
// the returned function outlives this call.
Refusal ServerRefusal(ServerKind kind) {
  return [kind](std::string& value) -> std::string {
    if (value.empty()) return "";
    const std::string url = ServerUrlOf(value, kind);
    if (url.empty()) {
      return kind == ServerKind::kImap
                 ? "Bitte einen Servernamen (mail.example.org) oder eine "
                   "URL (imaps://..., imap://...) eingeben."
                 : "Bitte einen Servernamen (mail.example.org) oder eine "
                   "URL (smtp://..., smtps://...) eingeben.";
    }
    value = url;
    return "";
  };
}

std::string NotEmpty(const std::string& value, const char* what) {
  return value.empty() ? std::string("Bitte ") + what + " eingeben." : "";
}

// A leading "~/" is the home directory, as post.conf reads it.
std::string HostPathOf(const std::string& path) {
  const char* home = std::getenv("HOME");
  // Cutting only the "~" keeps the slash: with HOME=/home/a, "~/ca.pem" becomes "/home/a/ca.pem".
  // Forms such as "~name/ca.pem" stay unchanged.
  if (path.rfind("~/", 0) == 0 && home != nullptr)
    return std::string(home) + path.substr(1);
  return path;
}

bool AskServers(Dialogue& dialogue, AccountAnswers& answers) {
  dialogue.Say(
      "Empfang: der IMAP-Server Ihres Kontos, als Name (mail.example.org, "
      "TLS auf Port 993) oder als URL (imaps://..., imap://... mit "
      "STARTTLS). Leer: kein Server, die Mails kommen aus dem lokalen "
      "Postfach ($MAIL oder ~/Maildir).");
  if (!AskValue(dialogue, "IMAP-Server", answers.imap_url,
                ServerRefusal(ServerKind::kImap)))
    return false;
  dialogue.Say("");
  dialogue.Say(
      "Versand: der SMTP-Server, als Name (STARTTLS auf Port 587) oder als "
      "URL (smtps://...:465/). Leer: das lokale /usr/sbin/sendmail.");
  if (answers.smtp_url.empty() && !answers.imap_url.empty())
    answers.smtp_url = "smtp://" + HostOf(answers.imap_url) + ":587/";
  return AskValue(dialogue, "SMTP-Server", answers.smtp_url,
                  ServerRefusal(ServerKind::kSmtp));
}

bool AskPasswordWay(Dialogue& dialogue, AccountAnswers& answers) {
  dialogue.Say("");
  dialogue.Say("Das Passwort steht nie in post.conf. Woher kommt es?");
  dialogue.Say(
      "  1  ein Befehl gibt es aus (password_command, z. B. pass show mail)");
  dialogue.Say("  2  die Datei ~/.netrc h\x84lt es");
  dialogue.Say("  3  qxpost fragt jedes Mal danach");
  // The menu number is the enum value plus one, so kNetrc (1) is offered as "2". The order of
  // PasswordWay and of the lines above must stay in step.
  std::string way = std::to_string(static_cast<int>(answers.password) + 1);
  if (!AskValue(dialogue, "Ihre Wahl (1, 2 oder 3)", way,
                [](std::string& value) -> std::string {
                  if (value == "1" || value == "2" || value == "3") return "";
                  return "Bitte 1, 2 oder 3 eingeben.";
                }))
    return false;
  // The check above let only "1", "2" or "3" through, so the first character exists and maps to a
  // valid PasswordWay.
  answers.password = static_cast<PasswordWay>(way[0] - '1');
  if (answers.password != PasswordWay::kCommand) return true;
  // Asked only for the first way. A command from an earlier round may stay in the answers with the
  // other ways; PostConfText then leaves it out.
  return AskValue(
      dialogue, "Befehl, der das Passwort ausgibt", answers.password_command,
      [](std::string& value) { return NotEmpty(value, "den Befehl"); });
}

// What ~/.netrc still needs: one line for each server it does not name.
void SayNetrcEntries(Dialogue& dialogue, const AccountAnswers& answers,
                     const std::string& netrc_text) {
  std::vector<std::string> hosts;
  for (const std::string& url : {answers.imap_url, answers.smtp_url}) {
    const std::string host = HostOf(url);
    if (url.empty() || NetrcNamesHost(netrc_text, host)) continue;
    // Both servers often share a host, which needs one netrc line. With two URLs at most,
    // comparing with the last host is enough.
    if (!hosts.empty() && hosts.back() == host) continue;
    hosts.push_back(host);
  }
  if (hosts.empty()) return;
  dialogue.Warn("In ~/.netrc fehlt noch (mit Ihrem Passwort, Rechte 0600):");
  for (const std::string& host : hosts) {
    dialogue.Warn("  machine " + Utf8ToCp437(host) + " login " +
                  Utf8ToCp437(answers.user) + " password ...");
  }
}

}  // namespace

// An answer with "://" is checked and returned as typed, apart from outer blanks; anything else is
// split into host and port and built into a URL whose scheme follows from the port. Each refusal
// is an empty string, which ServerRefusal turns into a message.
std::string ServerUrlOf(std::string_view answer, ServerKind kind) {
  const std::string text(TrimSpaces(answer));
  if (text.empty() || text.find_first_of(" \t") != std::string::npos) return "";
  const bool imap = kind == ServerKind::kImap;
  if (const size_t end = text.find("://"); end != std::string::npos) {
    std::string scheme = text.substr(0, end);
    for (char& ch : scheme)
      ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const bool fits = imap ? scheme == "imaps" || scheme == "imap"
                           : scheme == "smtps" || scheme == "smtp";
    return fits && !HostOf(text).empty() ? text : "";
  }
  // Without a scheme only a name and a port are expected, so a path or a mail address typed by
  // mistake is refused.
  if (text.find_first_of("/@") != std::string::npos) return "";
  const std::string host = HostOf(text);
  // What follows the host is the port with its colon: "mail.example.org:993" leaves ":993", then
  // "993" once the colon is erased.
  std::string port = text.substr(host.size());
  if (!port.empty()) {
    port.erase(0, 1);  // the ':'
    // A colon with nothing after it, or with anything but digits, is refused.
    if (port.empty() ||
        port.find_first_not_of("0123456789") != std::string::npos)
      return "";
  }
  if (host.empty()) return "";
  if (imap) {
    return port == "143"
               ? "imap://" + host + ":143/"
               : "imaps://" + host + (port.empty() ? "" : ":" + port) + "/";
  }
  if (port == "465") return "smtps://" + host + ":465/";
  return "smtp://" + host + ":" + (port.empty() ? "587" : port) + "/";
}

bool NetrcNamesHost(const std::string& netrc_text, const std::string& host) {
  std::istringstream words(netrc_text);
  std::string word;
  bool after_machine = false;
  while (words >> word) {
    // A "default" entry matches any host in a netrc file, so no line is missing then. Reading word
    // by word lets "machine" and its host stand on different lines.
    if (word == "default" || (after_machine && word == host)) return true;
    after_machine = word == "machine";
  }
  return false;
}

bool AskAccount(Dialogue& dialogue, AccountAnswers& answers,
                const std::string& netrc_text) {
  if (!AskServers(dialogue, answers)) return false;
  // Without a server there is nothing to log in to: the user, password and CA questions are
  // skipped and their answers stay as they were.
  if (answers.imap_url.empty() && answers.smtp_url.empty()) return true;
  dialogue.Say("");
  if (!AskValue(dialogue, "Benutzername beim Server", answers.user,
                [](std::string& value) {
                  return NotEmpty(value, "den Benutzernamen");
                }))
    return false;
  if (!AskPasswordWay(dialogue, answers)) return false;
  if (answers.password == PasswordWay::kNetrc)
    SayNetrcEntries(dialogue, answers, netrc_text);
  dialogue.Say("");
  dialogue.Say(
      "Nur f\x81r einen Server mit eigenem Zertifikat: die Datei seiner CA. "
      "Leer: die Zertifikate des Systems.");
  return AskValue(dialogue, "CA-Datei", answers.ca_file,
                  [](std::string& value) -> std::string {
                    // The path is expanded for this test only; the stored value keeps its "~/".
                    if (value.empty() || HostFileExists(HostPathOf(value)))
                      return "";
                    return "Die Datei " + Utf8ToCp437(value) +
                           " gibt es nicht.";
                  });
}

// Builds the file's text in UTF-8, unlike the code page 437 of the screen texts, hence the
// two-byte umlaut in the heading comment.
std::string PostConfText(const AccountAnswers& answers,
                         const std::string& drive) {
  std::string text =
      "; Beim ersten Start von qxpost geschrieben. Ein Passwort steht nie "
      "hier:\n"
      "; password_command gibt es aus, ~/.netrc h\xC3\xA4lt es, oder qxpost "
      "fragt.\n";
  // Must come before the sections: in an INI file a key belongs to the section heading above it.
  if (!drive.empty()) text += "drive = " + drive + "\n";
  // Writes one server's section, or nothing for an empty URL. Both sections repeat the same user,
  // password command and CA file, because each account is read with its own settings.
  auto section = [&](const char* name, const std::string& url) {
    if (url.empty()) return;
    text += std::string("\n[") + name + "]\nurl = " + url + "\n";
    text += "user = " + answers.user + "\n";
    if (answers.password == PasswordWay::kCommand)
      text += "password_command = " + answers.password_command + "\n";
    if (!answers.ca_file.empty()) text += "ca_file = " + answers.ca_file + "\n";
  };
  section("imap", answers.imap_url);
  section("smtp", answers.smtp_url);
  return text;
}

}  // namespace qx::post
