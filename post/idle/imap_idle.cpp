// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/idle/imap_idle.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <optional>

#include "post/charset.h"
#include "post/imap_session.h"
#include "post/mail_headers.h"
#include "post/transfer_failure.h"

namespace qx::post {
namespace {

// The longest reply line kept: far more than a CAPABILITY reply takes, and
// EXISTS and EXPUNGE replies are a few bytes.
constexpr size_t kLongestLine = 8192;
// A command's tagged reply (and IDLE's "+") comes within this time.
constexpr std::chrono::seconds kReplyTime{60};
// The kernel checks a connection that says nothing: a server gone without
// a word is noticed within a few minutes.
constexpr long kKeepAliveIdleSeconds = 120;
constexpr long kKeepAliveIntervalSeconds = 30;
// What a message quotes of a server's line.
constexpr size_t kQuotedLength = 160;

bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

std::string Quote(const std::string& line) {
  return Utf8ToCp437(CleanHeaderText(line.substr(0, kQuotedLength).c_str()));
}

// The status word of a tagged reply, OK, NO or BAD.
bool IsOk(std::string_view tagged, std::string_view tag) {
  std::string_view status = tagged.substr(tag.size() + 1);
  return status.size() >= 2 && (status[0] == 'O' || status[0] == 'o') &&
         (status[1] == 'K' || status[1] == 'k') &&
         (status.size() == 2 || status[2] == ' ');
}

int MillisecondsUntil(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  return static_cast<int>(std::clamp<int64_t>(left.count() + 1, 0, INT_MAX));
}

}  // namespace

ImapIdle::ImapIdle(const ImapConfig& imap, std::chrono::seconds renew_after)
    : transfer_(AccountOf(imap), ImapVerbs()),
      folder_(ConfiguredFolder(imap)),
      renew_after_(renew_after),
      lines_(kLongestLine) {}

void ImapIdle::Fail(const std::string& step, const std::string& cause) {
  throw TransferFailure(Server() + " " + step, cause, FailureScope::kServer);
}

bool ImapIdle::Open(const Credentials& credentials) {
  CURL* curl = transfer_.handle();
  // libcurl stops after the login and leaves the connection to us.
  curl_easy_setopt(curl, CURLOPT_CONNECT_ONLY, 1L);
  curl_easy_setopt(curl, CURLOPT_TCP_KEEPALIVE, 1L);
  curl_easy_setopt(curl, CURLOPT_TCP_KEEPIDLE, kKeepAliveIdleSeconds);
  curl_easy_setopt(curl, CURLOPT_TCP_KEEPINTVL, kKeepAliveIntervalSeconds);
  transfer_.UseCredentials(credentials);
  transfer_.Perform();
  if (curl_easy_getinfo(curl, CURLINFO_ACTIVESOCKET, &socket_) != CURLE_OK ||
      socket_ == CURL_SOCKET_BAD) {
    Fail("Verbindung", "keine Verbindung");
  }
  bool offers_idle = false;
  Command("CAPABILITY", "Begr\x81\xE1ung", [&](const std::string& line) {
    offers_idle = offers_idle || NamesCapability(line, "IDLE");
  });
  if (!offers_idle) return false;
  Command("EXAMINE " + QuotedMailbox(folder_), "Ordner " + Utf8ToCp437(folder_),
          [this](const std::string& line) { Count(line); });
  news_ = false;  // the count so far is where waiting starts
  return true;
}

void ImapIdle::Count(const std::string& line) {
  switch (folder_count_.Take(line)) {
    case FolderNews::kNewMail:
      news_ = true;
      break;
    case FolderNews::kGoodbye:
      goodbye_ = line;
      break;
    case FolderNews::kNone:
      break;
  }
}

void ImapIdle::Send(const std::string& line) {
  const std::string bytes = line + "\r\n";
  const Clock::time_point deadline = Clock::now() + kReplyTime;
  for (size_t sent_all = 0; sent_all < bytes.size();) {
    size_t sent = 0;
    const CURLcode code =
        curl_easy_send(transfer_.handle(), bytes.data() + sent_all,
                       bytes.size() - sent_all, &sent);
    sent_all += sent;
    if (code == CURLE_OK) continue;
    if (code != CURLE_AGAIN)
      Fail("IDLE", "Verbindung abgebrochen (" +
                       std::string(curl_easy_strerror(code)) + ")");
    pollfd writable{socket_, POLLOUT, 0};
    if (::poll(&writable, 1, MillisecondsUntil(deadline)) == 0)
      Fail("IDLE", "keine Antwort mehr");
  }
}

bool ImapIdle::Receive(Clock::time_point deadline, int watched_fd,
                       bool& hung_up) {
  for (;;) {
    // Bytes TLS has decrypted already are no news to poll: read first.
    char buffer[4096];
    size_t got = 0;
    const CURLcode code =
        curl_easy_recv(transfer_.handle(), buffer, sizeof buffer, &got);
    if (code == CURLE_OK && got > 0) {
      lines_.Add(std::string_view(buffer, got));
      return true;
    }
    if (code == CURLE_OK) {
      Fail("IDLE", goodbye_.empty() ? "Verbindung vom Server beendet"
                                    : "vom Server beendet: " + Quote(goodbye_));
    }
    if (code != CURLE_AGAIN) {
      Fail("IDLE", "Verbindung abgebrochen (" +
                       std::string(curl_easy_strerror(code)) + ")");
    }
    if (Clock::now() >= deadline) return false;
    pollfd fds[2] = {{socket_, POLLIN, 0}, {watched_fd, 0, 0}};
    const nfds_t count = watched_fd >= 0 ? 2 : 1;
    const int ready = ::poll(fds, count, MillisecondsUntil(deadline));
    if (ready < 0 && errno != EINTR)
      Fail("IDLE", "poll gescheitert (" + std::to_string(errno) + ")");
    if (count == 2 && (fds[1].revents & (POLLERR | POLLHUP)) != 0) {
      hung_up = true;
      return false;
    }
  }
}

std::string ImapIdle::ReadLine(Clock::time_point deadline,
                               const std::string& step) {
  for (;;) {
    if (std::optional<std::string> line = lines_.Next()) return *line;
    bool hung_up = false;
    if (!Receive(deadline, -1, hung_up)) Fail(step, "keine Antwort mehr");
  }
}

void ImapIdle::Command(
    const std::string& command, const std::string& step,
    const std::function<void(const std::string&)>& untagged) {
  const std::string tag = "W" + std::to_string(++tag_);
  Send(tag + " " + command);
  const Clock::time_point deadline = Clock::now() + kReplyTime;
  for (;;) {
    const std::string line = ReadLine(deadline, step);
    if (StartsWith(line, tag + " ")) {
      if (!IsOk(line, tag)) Fail(step, "abgelehnt: " + Quote(line));
      return;
    }
    if (StartsWith(line, "* ")) untagged(line);
  }
}

void ImapIdle::StartIdle() {
  idle_tag_ = "W" + std::to_string(++tag_);
  Send(idle_tag_ + " IDLE");
  const Clock::time_point deadline = Clock::now() + kReplyTime;
  for (;;) {
    const std::string line = ReadLine(deadline, "IDLE");
    if (StartsWith(line, "+")) break;
    if (StartsWith(line, idle_tag_ + " "))
      Fail("IDLE", "abgelehnt: " + Quote(line));
    Count(line);
  }
  renew_at_ = Clock::now() + renew_after_;
}

void ImapIdle::RenewIdle() {
  Send("DONE");
  const Clock::time_point deadline = Clock::now() + kReplyTime;
  for (;;) {
    const std::string line = ReadLine(deadline, "IDLE");
    if (StartsWith(line, idle_tag_ + " ")) {
      if (!IsOk(line, idle_tag_)) Fail("IDLE", "abgelehnt: " + Quote(line));
      break;
    }
    Count(line);
  }
  StartIdle();
}

ImapIdle::Woken ImapIdle::Wait(int watched_fd) {
  if (idle_tag_.empty()) StartIdle();
  for (;;) {
    while (std::optional<std::string> line = lines_.Next()) {
      if (StartsWith(*line, idle_tag_ + " ")) {
        // The server ended the IDLE itself: once more, unless it refused.
        if (!IsOk(*line, idle_tag_)) Fail("IDLE", "abgelehnt: " + Quote(*line));
        StartIdle();
        continue;
      }
      Count(*line);
    }
    if (news_) {
      news_ = false;
      return Woken::kNewMail;
    }
    if (Clock::now() >= renew_at_) {
      RenewIdle();
      continue;
    }
    bool hung_up = false;
    Receive(renew_at_, watched_fd, hung_up);
    if (hung_up) return Woken::kHangUp;
  }
}

}  // namespace qx::post
