// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/transport/imap_connection.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>

#include "post/mail/charset.h"
#include "post/mail/mail_headers.h"
#include "post/transport/imap_session.h"
#include "post/transport/transfer_failure.h"

namespace qx::post {
namespace {

// Speaks IMAP line by line over a connection that libcurl has set up and logged in. Open has to
// come first, as it obtains the socket that Send and Receive wait on. All bytes still pass through
// libcurl, which does the TLS; the socket itself is used only for poll. Both directions try
// libcurl first and wait only when it reports CURLE_AGAIN, up to a deadline. Broken connections
// end in Fail, which always blames the server as a whole.
constexpr long kKeepAliveIdleSeconds = 120;
constexpr long kKeepAliveIntervalSeconds = 30;
constexpr size_t kReadBytes = size_t{256} << 10;
constexpr size_t kQuotedLength = 160;

// The added millisecond makes up for rounding down: with 0.4 ms left the count is 0, and poll
// would return at once instead of waiting. The lower bound matters because a negative timeout
// makes poll wait forever.
int MillisecondsUntil(ImapConnection::Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - ImapConnection::Clock::now());
  return static_cast<int>(std::clamp<int64_t>(left.count() + 1, 0, INT_MAX));
}

}  // namespace

std::string QuotedServerLine(const std::string& line) {
  return Utf8ToCp437(CleanHeaderText(line.substr(0, kQuotedLength).c_str()));
}

ImapConnection::ImapConnection(const ImapConfig& imap,
                               std::chrono::seconds reply_time)
    : transfer_(AccountOf(imap), ImapVerbs()), reply_time_(reply_time) {}

void ImapConnection::Fail(const std::string& step,
                          const std::string& cause) const {
  throw TransferFailure(Server() + " " + step, cause, FailureScope::kServer);
}

void ImapConnection::Open(const Credentials& credentials, bool keep_alive) {
  CURL* curl = transfer_.handle();
  // libcurl stops after the login and leaves the connection to us.
  curl_easy_setopt(curl, CURLOPT_CONNECT_ONLY, 1L);
  if (keep_alive) {
    curl_easy_setopt(curl, CURLOPT_TCP_KEEPALIVE, 1L);
    curl_easy_setopt(curl, CURLOPT_TCP_KEEPIDLE, kKeepAliveIdleSeconds);
    curl_easy_setopt(curl, CURLOPT_TCP_KEEPINTVL, kKeepAliveIntervalSeconds);
  }
  transfer_.UseCredentials(credentials);
  transfer_.Perform();
  if (curl_easy_getinfo(curl, CURLINFO_ACTIVESOCKET, &socket_) != CURLE_OK ||
      socket_ == CURL_SOCKET_BAD) {
    Fail("Verbindung", "keine Verbindung");
  }
}

// The count is shared by all prefixes and starts at 1, so "A" then "B" gives "A1" and "B2".
std::string ImapConnection::NextTag(const char* prefix) {
  return prefix + std::to_string(++tag_);
}

void ImapConnection::Send(const std::string& line, const std::string& step) {
  const std::string bytes = line + "\r\n";
  // One deadline covers the whole line, however many pieces it goes out in.
  const Clock::time_point deadline = Clock::now() + reply_time_;
  for (size_t sent_all = 0; sent_all < bytes.size();) {
    size_t sent = 0;
    const CURLcode code =
        curl_easy_send(transfer_.handle(), bytes.data() + sent_all,
                       bytes.size() - sent_all, &sent);
    // libcurl may take only part: if 6 of 10 bytes went out, the next round starts at byte 6.
    sent_all += sent;
    if (code == CURLE_OK) continue;
    if (code != CURLE_AGAIN)
      Fail(step, "Verbindung abgebrochen (" +
                     std::string(curl_easy_strerror(code)) + ")");
    pollfd writable{socket_, POLLOUT, 0};
    // Only a result of 0 is a timeout; an interrupted poll returns -1, and the loop tries to send
    // again.
    if (::poll(&writable, 1, MillisecondsUntil(deadline)) == 0)
      Fail(step, "keine Antwort mehr");
  }
}

ImapConnection::Got ImapConnection::Receive(std::string_view& bytes,
                                            Clock::time_point deadline,
                                            int watched_fd,
                                            const std::string& step,
                                            const std::string& goodbye) {
  // Allocates on the first call only. Each later call overwrites the buffer, which ends the life
  // of the view handed out before.
  buffer_.resize(kReadBytes);
  for (;;) {
    // Bytes TLS has decrypted already are no news to poll: read first.
    size_t got = 0;
    const CURLcode code = curl_easy_recv(transfer_.handle(), buffer_.data(),
                                         buffer_.size(), &got);
    if (code == CURLE_OK && got > 0) {
      bytes = std::string_view(buffer_.data(), got);
      return Got::kBytes;
    }
    // Success with no bytes is how libcurl reports that the server closed the connection.
    if (code == CURLE_OK) {
      Fail(step, goodbye.empty()
                     ? "Verbindung vom Server beendet"
                     : "vom Server beendet: " + QuotedServerLine(goodbye));
    }
    if (code != CURLE_AGAIN) {
      Fail(step, "Verbindung abgebrochen (" +
                     std::string(curl_easy_strerror(code)) + ")");
    }
    // Checked only after a read found nothing, so a deadline already past still delivers bytes
    // that are waiting.
    if (Clock::now() >= deadline) return Got::kTimeOut;
    // No events are requested for watched_fd because poll reports POLLERR and POLLHUP regardless;
    // data arriving there does not wake the wait.
    pollfd fds[2] = {{socket_, POLLIN, 0}, {watched_fd, 0, 0}};
    const nfds_t count = watched_fd >= 0 ? 2 : 1;
    const int ready = ::poll(fds, count, MillisecondsUntil(deadline));
    if (ready < 0 && errno != EINTR)
      Fail(step, "poll gescheitert (" + std::to_string(errno) + ")");
    // If the server's bytes arrive in the same poll, the hang-up wins and they stay unread. After
    // an interrupted poll revents is still 0, and the loop goes round again.
    if (count == 2 && (fds[1].revents & (POLLERR | POLLHUP)) != 0)
      return Got::kHangUp;
  }
}

}  // namespace qx::post
