// SPDX-License-Identifier: GPL-3.0-or-later
// A connection to an IMAP server that the post office speaks on itself:
// libcurl connects, does TLS and the login as for every other command and
// then hands the connection over. Used where libcurl's own commands fall
// short: fetching many mails with one command (it reads one literal per
// command and cuts long reply lines) and waiting with IDLE.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "post/config.h"
#include "post/transport/credentials.h"
#include "post/transport/curl_transfer.h"

namespace qx::post {

class ImapConnection {
 public:
  using Clock = std::chrono::steady_clock;

  // `reply_time`: how long a line takes to go out at the most.
  ImapConnection(const ImapConfig& imap, std::chrono::seconds reply_time);

  const std::string& Server() const { return transfer_.Server(); }

  // Connects and logs in. `keep_alive`: the kernel checks a connection that
  // says nothing for long, so that a server gone without a word is noticed
  // within a few minutes. Throws TransferFailure naming server, step and
  // cause.
  void Open(const Credentials& credentials, bool keep_alive);

  // A tag for the next command: `prefix` and a number counted up.
  std::string NextTag(const char* prefix);

  // Sends one line (CR LF is added). Throws TransferFailure of `step`.
  void Send(const std::string& line, const std::string& step);

  enum class Got {
    kBytes,    // `bytes` holds what came
    kTimeOut,  // nothing came before the deadline
    kHangUp,   // `watched_fd` (when >= 0) hung up first
  };
  // Reads what has come, waiting until `deadline` at the most. `bytes` stays
  // valid until the next call. A connection that ends or breaks is a
  // TransferFailure of `step`; `goodbye` is the server's "* BYE" line, if
  // one came, for its message.
  Got Receive(std::string_view& bytes, Clock::time_point deadline,
              int watched_fd, const std::string& step,
              const std::string& goodbye);

  // Throws TransferFailure "<server> <step>: <cause>".
  [[noreturn]] void Fail(const std::string& step,
                         const std::string& cause) const;

 private:
  CurlTransfer transfer_;
  std::chrono::seconds reply_time_;
  curl_socket_t socket_ = CURL_SOCKET_BAD;
  unsigned tag_ = 0;
  std::string buffer_;
};

// What a message quotes of a server's line: its start, readable and in
// CP437.
std::string QuotedServerLine(const std::string& line);

}  // namespace qx::post
