// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/console.h"
#include "post/commands/cli.h"
#include "post/commands/commands.h"
#include "post/commands/server_check.h"
#include "post/mail/charset.h"
#include "post/outbox/identity.h"
#include "post/store/local_mailbox.h"
#include "post/transport/imap_session.h"
#include "post/transport/sendmail_sender.h"
#include "post/transport/sent_folder.h"
#include "post/transport/smtp_sender.h"
#include "post/transport/transfer_failure.h"

namespace qx::post {
namespace {

// One part of the check: says what works and, in one line, what does not;
// true when all of it works.
using CheckPart = bool (*)(const PostConfig& config, CheckReport& report);

// "qxpost check": what works on standard output, what does not on standard
// error.
class ConsoleReport : public CheckReport {
 public:
  void Works(const std::string& line) override { ConsoleLine(line); }
  // The program's name is added here and not by the parts, so they can hand the same bare text to
  // another kind of report.
  void Fails(const std::string& line) override { ErrorLine("qxpost: " + line); }
};

// Judges the effective identity, not the raw setting. An empty address fails; an empty name is
// fine and changes just the form of the line.
bool CheckIdentity(const PostConfig& config, CheckReport& report) {
  const IdentityConfig from = EffectiveIdentity(config);
  if (from.address.empty()) {
    report.Fails(
        "Absender: keine eigene Adresse ([identity] address in "
        "post.conf oder qrxsetup)");
    return false;
  }
  // The identity is UTF-8 and the report's lines are CP437, so name and address are converted
  // together.
  report.Works("Absender: " +
               Utf8ToCp437(from.name.empty()
                               ? from.address
                               : from.name + " <" + from.address + ">"));
  return true;
}

// Reads the state the transfer was left in, stage by stage: connection, encryption, sign-in.
// Callers use it after failures too, where an empty text tells them to leave the line out.
std::string WhatWorked(CurlTransfer& transfer, bool login) {
  std::string text;
  if (!transfer.Connected()) return text;
  text = "verbunden";
  if (transfer.Encrypted()) {
    text += transfer.StartedTls() ? ", TLS mit STARTTLS" : ", TLS";
    // Split so that the "f" is not read as another hex digit of the \x81 escape.
    text +=
        " (Zertifikat gepr\x81"
        "ft)";
  }
  if (login && transfer.LoggedIn()) text += ", angemeldet";
  return text;
}

// Checks the one way mails would go: the server when [smtp] url is set, otherwise the sendmail
// program. The other way is not looked at.
bool CheckSending(const PostConfig& config, CheckReport& report) {
  const SmtpConfig& smtp = config.smtp;
  if (!smtp.url.empty()) {
    SmtpSender sender(smtp);
    const std::string server = "Versand " + sender.Name();
    // Without a user no sign-in is expected, and the line says "ohne Anmeldung" instead of naming
    // one.
    const bool login = !smtp.user.empty();
    try {
      sender.Probe();
    } catch (const PostError& error) {
      // What worked is reported before what failed, so the reader sees the last stage reached and
      // then the cause. The sender is declared outside the try block for this.
      const std::string worked = WhatWorked(sender.transfer(), login);
      if (!worked.empty()) report.Works(server + ": " + worked);
      report.Fails(error.what());
      return false;
    }
    report.Works(
        server + ": " + WhatWorked(sender.transfer(), login) +
        (login ? " als " + Utf8ToCp437(smtp.user) : ", ohne Anmeldung") +
        "; Senden m\x94glich");
    return true;
  }
  SendmailSender sendmail(smtp.sendmail.empty() ? kDefaultSendmail
                                                : smtp.sendmail);
  if (!sendmail.Present()) {
    report.Fails(
        "Versand " + sendmail.Name() +
        ": nicht vorhanden ([smtp] url oder [smtp] sendmail in post.conf "
        "eintragen)");
    return false;
  }
  report.Works("Versand " + sendmail.Name() +
               ": vorhanden; er nimmt die Mails an");
  return true;
}

// Where the replies sent go, and that the folder is there.
bool CheckSentFolder(const ImapConfig& imap, ImapSession& session,
                     CheckReport& report) {
  // No folder wanted is not a failure; the session is not used at all then.
  if (!UsesSentFolder(imap)) {
    report.Works("Gesendete Mails: nicht abgelegt ([imap] sent_folder = none)");
    return true;
  }
  try {
    // Two ways to fail: nullopt when there is no folder to name, PostError when asking the server
    // goes wrong. Both end in one failing line and false.
    const std::optional<std::string> folder = SentFolderName(imap, session);
    if (!folder) {
      report.Fails(NoSentFolderText(session));
      return false;
    }
    // Switches the session first, so that Status counts the sent mails and not those of the folder
    // checked before.
    session.UseFolder(*folder);
    const FolderStatus status = session.Status();
    report.Works("Gesendete Mails: Ordner " + Utf8ToCp437(*folder) +
                 (imap.sent == SentFolder::kNamed ? " ([imap] sent_folder): "
                                                  : " (\\Sent): ") +
                 std::to_string(status.messages) +
                 (status.messages == 1 ? " Mail" : " Mails"));
  } catch (const PostError& error) {
    report.Fails(error.what());
    return false;
  }
  return true;
}

// Tests the folder that is fetched from and, when that answers, the sent folder over the same
// session. If the first Status throws, the sent folder is not tried, so one cause gives one
// failing line.
bool CheckReceiving(const PostConfig& config, CheckReport& report) {
  if (config.imap.url.empty()) {
    report.Works("Empfang: kein [imap] url; fetch liest das lokale Postfach " +
                 Utf8ToCp437(LocalMailbox(config)));
    return true;
  }
  ImapSession session(config.imap);
  const std::string server = "Empfang " + session.Server();
  const std::string folder = "Ordner " + Utf8ToCp437(session.Folder());
  FolderStatus status;
  try {
    status = session.Status();
  } catch (const PostError& error) {
    const std::string worked = WhatWorked(session.transfer(), true);
    if (!worked.empty()) report.Works(server + ": " + worked);
    report.Fails(error.what());
    return false;
  }
  // An empty user leaves the " als " part out; the sign-in itself is reported from the transfer's
  // state.
  const std::string user =
      config.imap.user.empty() ? "" : " als " + Utf8ToCp437(config.imap.user);
  report.Works(server + ": " + WhatWorked(session.transfer(), true) + user +
               "; " + folder + ": " + std::to_string(status.messages) +
               (status.messages == 1 ? " Mail" : " Mails"));
  // Must stay after the report above: it points the session at another folder, and its result
  // becomes that of the whole part.
  return CheckSentFolder(config.imap, session, report);
}

// Every part runs, so one look shows all that needs repair.
constexpr CheckPart kParts[] = {CheckIdentity, CheckReceiving, CheckSending};

}  // namespace

// Holds the check itself, free of any output of its own, so whoever supplies the report decides
// where the lines go. True means that every part succeeded.
bool CheckServers(const PostConfig& config, CheckReport& report) {
  bool all_work = true;
  // The part is called before all_work is consulted. Turned round, && would skip the remaining
  // parts after the first failure.
  for (CheckPart part : kParts) all_work = part(config, report) && all_work;
  return all_work;
}

// The command adds just the console as the place for the lines and turns the result into an exit
// code.
int CheckCommand(const PostConfig& config) {
  ConsoleReport report;
  return CheckServers(config, report) ? kExitOk : kExitFailed;
}

}  // namespace qx::post
