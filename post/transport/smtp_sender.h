// SPDX-License-Identifier: GPL-3.0-or-later
// Sending by SMTP submission with libcurl: STARTTLS for smtp:// (port 587),
// implicit TLS for smtps:// (port 465), AUTH as the server offers it (PLAIN
// or LOGIN). All messages of a run go over one connection.
#pragma once

#include <optional>
#include <vector>

#include "post/transport/curl_transfer.h"
#include "post/transport/mail_sender.h"

namespace qx::post {

// The SMTP commands and the steps they start.
const std::vector<DialogueVerb>& SmtpVerbs();

class SmtpSender : public MailSender {
 public:
  explicit SmtpSender(const SmtpConfig& smtp);
  std::string Name() const override { return transfer_.Server(); }
  LineEnds Ends() const override { return LineEnds::kCrLf; }
  // The login is resolved at the first message, so a run without any
  // message to send never asks for a password.
  void Send(const std::string& from, const std::string& to,
            std::string_view message) override;

  // Connects, starts TLS, logs in and ends with NOOP: what `check` shows.
  // Throws TransferFailure.
  void Probe();
  CurlTransfer& transfer() { return transfer_; }

 private:
  void Login();

  ServerAccount account_;
  CurlTransfer transfer_;
  bool logged_in_ = false;
};

}  // namespace qx::post
