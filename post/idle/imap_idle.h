// SPDX-License-Identifier: GPL-3.0-or-later
// The connection on which the post office waits for new mail, beside the
// ones its fetches use. The folder is EXAMINEd, so that
// waiting changes nothing on the server, and then waited on with IDLE,
// which is renewed before servers end an IDLE after 30 minutes. Replies are
// read in lines of a bounded length; only the folder's count is kept.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "post/config.h"
#include "post/idle/idle_replies.h"
#include "post/transport/credentials.h"
#include "post/transport/imap_connection.h"

namespace qx::post {

class ImapIdle {
 public:
  ImapIdle(const ImapConfig& imap, std::chrono::seconds renew_after);

  // The server as messages name it, and the folder (UTF-8).
  const std::string& Server() const { return connection_.Server(); }
  const std::string& Folder() const { return folder_; }

  // Connects, logs in and, where the server offers IDLE, examines the
  // folder; false (and nothing examined) where it does not. Throws
  // TransferFailure naming server, step and cause.
  bool Open(const Credentials& credentials);
  const FolderCount& folder() const { return folder_count_; }

  enum class Woken {
    kNewMail,  // the folder holds more mails than before
    kHangUp,   // `watched_fd` hung up: whoever wanted to know is gone
  };
  // Waits in IDLE (entered at the first call, kept between calls) until one
  // of the two. Throws TransferFailure when the connection ends or the
  // server refuses or does not answer.
  Woken Wait(int watched_fd);

 private:
  using Clock = ImapConnection::Clock;

  // Runs a command to its tagged reply; the untagged ones go to the count.
  void Command(const std::string& command, const std::string& step,
               const std::function<void(const std::string&)>& untagged);
  // Starts IDLE, the untagged replies before the server's "+" counted.
  void StartIdle();
  // Ends IDLE and starts it again.
  void RenewIdle();
  // The next line, reading from the server (until `deadline`, a
  // TransferFailure of `step` after it) as needed.
  std::string ReadLine(Clock::time_point deadline, const std::string& step);
  // Takes what has arrived; false when nothing came before `deadline`, or
  // when `watched_fd` hung up first (then `hung_up` is set).
  bool Receive(Clock::time_point deadline, int watched_fd, bool& hung_up);
  // Counts an untagged reply; a BYE is kept for the message of the end.
  void Count(const std::string& line);

  ImapConnection connection_;
  std::string folder_;
  std::chrono::seconds renew_after_;
  ReplyLines lines_;
  FolderCount folder_count_;
  std::string idle_tag_;  // while in IDLE
  Clock::time_point renew_at_;
  bool news_ = false;  // new mail counted, not yet reported
  std::string goodbye_;
};

}  // namespace qx::post
