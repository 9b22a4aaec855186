// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/console.h"
#include "post/charset.h"
#include "post/cli.h"
#include "post/commands.h"
#include "post/identity.h"
#include "post/imap_session.h"
#include "post/local_mailbox.h"
#include "post/sendmail_sender.h"
#include "post/sent_folder.h"
#include "post/smtp_sender.h"
#include "post/transfer_failure.h"

namespace qx::post {
namespace {

// One half of the check: says on standard output what works and, on
// standard error, the one line of what does not; true when all of it works.
using CheckPart = bool (*)(const PostConfig& config);

// The address decides: without one the part fails, while a missing name just leaves the address to
// stand alone, without angle brackets.
bool CheckIdentity(const PostConfig& config) {
  const IdentityConfig from = EffectiveIdentity(config);
  if (from.address.empty()) {
    ErrorLine(
        "qxpost: Absender: keine eigene Adresse ([identity] address in "
        "post.conf oder qrxsetup)");
    return false;
  }
  ConsoleLine("Absender: " +
              Utf8ToCp437(from.name.empty()
                              ? from.address
                              : from.name + " <" + from.address + ">"));
  return true;
}

// Builds the text from the stages the transfer reached, so it serves after a success and after a
// failure alike. Empty means that not even the connection stood. With login false the sign-in is
// left out.
std::string WhatWorked(CurlTransfer& transfer, bool login) {
  std::string text;
  if (!transfer.Connected()) return text;
  text = "verbunden";
  if (transfer.Encrypted()) {
    text += transfer.StartedTls() ? ", TLS mit STARTTLS" : ", TLS";
    // The literal is split because a hex escape takes every hex digit that follows; unsplit, the
    // "f" of "ft" would become part of \x81.
    text +=
        " (Zertifikat gepr\x81"
        "ft)";
  }
  if (login && transfer.LoggedIn()) text += ", angemeldet";
  return text;
}

// An [smtp] url decides for the server; without it the sendmail program is checked, the configured
// one or the default.
bool CheckSending(const PostConfig& config) {
  const SmtpConfig& smtp = config.smtp;
  if (!smtp.url.empty()) {
    // Stands outside the try block, because the handler still asks its transfer how far the probe
    // came.
    SmtpSender sender(smtp);
    const std::string server = "Versand " + sender.Name();
    const bool login = !smtp.user.empty();
    try {
      sender.Probe();
    } catch (const PostError& error) {
      const std::string worked = WhatWorked(sender.transfer(), login);
      // A refused sign-in can thus give two lines: "verbunden, TLS" on standard output, the cause
      // on standard error.
      if (!worked.empty()) ConsoleLine(server + ": " + worked);
      ErrorLine(std::string("qxpost: ") + error.what());
      return false;
    }
    ConsoleLine(
        server + ": " + WhatWorked(sender.transfer(), login) +
        (login ? " als " + Utf8ToCp437(smtp.user) : ", ohne Anmeldung") +
        "; Senden m\x94glich");
    return true;
  }
  SendmailSender sendmail(smtp.sendmail.empty() ? kDefaultSendmail
                                                : smtp.sendmail);
  // Presence is the whole test on this path; no mail is handed over.
  if (!sendmail.Present()) {
    ErrorLine("qxpost: Versand " + sendmail.Name() +
              ": nicht vorhanden ([smtp] url oder [smtp] sendmail in post.conf "
              "eintragen)");
    return false;
  }
  ConsoleLine("Versand " + sendmail.Name() +
              ": vorhanden; er nimmt die Mails an");
  return true;
}

// Where the replies sent go, and that the folder is there.
bool CheckSentFolder(const ImapConfig& imap, ImapSession& session) {
  // Filing switched off is a valid setting, so it counts as working.
  if (!UsesSentFolder(imap)) {
    ConsoleLine("Gesendete Mails: nicht abgelegt ([imap] sent_folder = none)");
    return true;
  }
  try {
    // No folder found comes back as nullopt and gets its own text; a failed step arrives as
    // PostError below.
    const std::optional<std::string> folder = SentFolderName(imap, session);
    if (!folder) {
      ErrorLine("qxpost: " + NoSentFolderText(session));
      return false;
    }
    // Must come before Status, or the count would be that of the folder the session had before.
    // The session stays on the sent folder afterwards.
    session.UseFolder(*folder);
    const FolderStatus status = session.Status();
    ConsoleLine("Gesendete Mails: Ordner " + Utf8ToCp437(*folder) +
                (imap.sent == SentFolder::kNamed ? " ([imap] sent_folder): "
                                                 : " (\\Sent): ") +
                std::to_string(status.messages) +
                (status.messages == 1 ? " Mail" : " Mails"));
  } catch (const PostError& error) {
    ErrorLine(std::string("qxpost: ") + error.what());
    return false;
  }
  return true;
}

bool CheckReceiving(const PostConfig& config) {
  // Without a server there is nothing to connect to: the part names the local mailbox, succeeds
  // and skips the sent folder.
  if (config.imap.url.empty()) {
    ConsoleLine("Empfang: kein [imap] url; fetch liest das lokale Postfach " +
                Utf8ToCp437(LocalMailbox(config)));
    return true;
  }
  ImapSession session(config.imap);
  const std::string server = "Empfang " + session.Server();
  const std::string folder = "Ordner " + Utf8ToCp437(session.Folder());
  // Declared before the try block, since the line after it needs the count.
  FolderStatus status;
  try {
    status = session.Status();
  } catch (const PostError& error) {
    const std::string worked = WhatWorked(session.transfer(), true);
    if (!worked.empty()) ConsoleLine(server + ": " + worked);
    ErrorLine(std::string("qxpost: ") + error.what());
    return false;
  }
  const std::string user =
      config.imap.user.empty() ? "" : " als " + Utf8ToCp437(config.imap.user);
  ConsoleLine(server + ": " + WhatWorked(session.transfer(), true) + user +
              "; " + folder + ": " + std::to_string(status.messages) +
              (status.messages == 1 ? " Mail" : " Mails"));
  // Comes last and reuses the session: folder name and count of the inbox are taken by now, and
  // the call moves the session to another folder.
  return CheckSentFolder(config.imap, session);
}

// Every part runs, so one look shows all that needs repair.
constexpr CheckPart kParts[] = {CheckIdentity, CheckReceiving, CheckSending};

}  // namespace

int CheckCommand(const PostConfig& config) {
  bool all_work = true;
  // The call stands left of && on purpose. With all_work first, a failed identity would make it
  // false and short-circuit, and the two server parts would never run.
  for (CheckPart part : kParts) all_work = part(config) && all_work;
  return all_work ? kExitOk : kExitFailed;
}

}  // namespace qx::post
