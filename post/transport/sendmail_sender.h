// SPDX-License-Identifier: GPL-3.0-or-later
// Sending through a local sendmail program (Postfix, Exim, msmtp, ...): the
// message on its standard input, sender and recipient as arguments.
#pragma once

#include <vector>

#include "post/transport/mail_sender.h"

namespace qx::post {

class SendmailSender : public MailSender {
 public:
  // `command`: the program and any options of its own, a shell-quoted
  // word list ("/usr/sbin/sendmail -C /etc/other").
  explicit SendmailSender(const std::string& command);
  std::string Name() const override;
  LineEnds Ends() const override { return LineEnds::kLf; }
  // Runs "COMMAND -i -f FROM -- TO"; exit code 0 is the acceptance.
  void Send(const std::string& from, const std::string& to,
            std::string_view message) override;

  // True when the program can be run.
  bool Present() const;

 private:
  std::string command_;
  std::vector<std::string> words_;
};

}  // namespace qx::post
