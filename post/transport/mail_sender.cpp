// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/transport/mail_sender.h"

#include "platform/host_install.h"
#include "post/post_error.h"
#include "post/transport/sendmail_sender.h"
#include "post/transport/smtp_sender.h"

namespace qx::post {

// The first way configured wins, so a url hides a sendmail entry. The command is not tried here;
// one that cannot be parsed or started shows only when a message is sent.
std::unique_ptr<MailSender> MakeMailSender(const SmtpConfig& smtp) {
  if (!smtp.url.empty()) return std::make_unique<SmtpSender>(smtp);
  if (!smtp.sendmail.empty())
    return std::make_unique<SendmailSender>(smtp.sendmail);
  if (HostFileExists(kDefaultSendmail))
    return std::make_unique<SendmailSender>(kDefaultSendmail);
  throw PostError("Versand",
                  "kein Weg hinaus: [smtp] url oder [smtp] sendmail in "
                  "post.conf eintragen");
}

}  // namespace qx::post
