// SPDX-License-Identifier: GPL-3.0-or-later
// The way out for the post office's messages: SMTP submission to the
// configured server, or a local sendmail program.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "post/config.h"
#include "post/outbox/outgoing_message.h"

namespace qx::post {

class MailSender {
 public:
  virtual ~MailSender() = default;
  // The server or program, as messages name it (code page 437).
  virtual std::string Name() const = 0;
  // The line ends the message must have.
  virtual LineEnds Ends() const = 0;
  // Hands one message to the server; returns only when it took
  // responsibility for it. Throws TransferFailure (PostError) otherwise.
  virtual void Send(const std::string& from, const std::string& to,
                    std::string_view message) = 0;
};

// The sendmail that serves when nothing is configured.
inline constexpr const char* kDefaultSendmail = "/usr/sbin/sendmail";

// [smtp] url when set, else [smtp] sendmail, else the default sendmail
// when it exists. Throws PostError when there is no way out.
std::unique_ptr<MailSender> MakeMailSender(const SmtpConfig& smtp);

}  // namespace qx::post
