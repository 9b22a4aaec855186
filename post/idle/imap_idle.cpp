// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/idle/imap_idle.h"

#include <optional>

#include "post/mail/charset.h"
#include "post/transport/imap_session.h"
#include "post/transport/imap_words.h"

namespace qx::post {
namespace {

// The longest reply line kept: far more than a CAPABILITY reply takes, and
// EXISTS and EXPUNGE replies are a few bytes.
constexpr size_t kLongestLine = 8192;
// A command's tagged reply (and IDLE's "+") comes within this time.
constexpr std::chrono::seconds kReplyTime{60};

// substr stops at the end of a shorter text, which then simply compares unequal.
bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

// The status word of a tagged reply, OK, NO or BAD.
bool IsOk(std::string_view tagged, std::string_view tag) {
  // Callers have checked that the line starts with the tag and a space; on a shorter line substr
  // could throw. For "W1 OK done" and tag "W1" this leaves "OK done". A word such as "OKAY" fails
  // the test for a space below.
  std::string_view status = tagged.substr(tag.size() + 1);
  return status.size() >= 2 && SameImapWord(status.substr(0, 2), "OK") &&
         (status.size() == 2 || status[2] == ' ');
}

}  // namespace

ImapIdle::ImapIdle(const ImapConfig& imap, std::chrono::seconds renew_after)
    : connection_(imap, kReplyTime),
      folder_(ConfiguredFolder(imap)),
      renew_after_(renew_after),
      lines_(kLongestLine) {}

// Logs in first and asks for the capabilities after that, since a server may offer others once the
// login is done.
bool ImapIdle::Open(const Credentials& credentials) {
  connection_.Open(credentials, true);
  bool offers_idle = false;
  Command("CAPABILITY", "Begr\x81\xE1ung", [&](const std::string& line) {
    // Keeps an earlier yes, so a later CAPABILITY line without IDLE does not undo it.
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
      // Stays set until Wait reports it, so several arrivals in between become one report.
      news_ = true;
      break;
    case FolderNews::kGoodbye:
      goodbye_ = line;
      break;
    case FolderNews::kNone:
      break;
  }
}

// Does one read. The bytes may complete no line, one or several, so callers go back to lines_
// after it instead of expecting a line.
bool ImapIdle::Receive(Clock::time_point deadline, int watched_fd,
                       bool& hung_up) {
  std::string_view bytes;
  switch (connection_.Receive(bytes, deadline, watched_fd, "IDLE", goodbye_)) {
    case ImapConnection::Got::kBytes:
      lines_.Add(bytes);
      return true;
    case ImapConnection::Got::kHangUp:
      hung_up = true;
      return false;
    case ImapConnection::Got::kTimeOut:
      return false;
  }
  return false;
}

std::string ImapIdle::ReadLine(Clock::time_point deadline,
                               const std::string& step) {
  for (;;) {
    // Lines left over from an earlier read come first; the server is read when none is queued.
    if (std::optional<std::string> line = lines_.Next()) return *line;
    bool hung_up = false;
    if (!Receive(deadline, -1, hung_up))
      connection_.Fail(step, "keine Antwort mehr");
  }
}

void ImapIdle::Command(
    const std::string& command, const std::string& step,
    const std::function<void(const std::string&)>& untagged) {
  const std::string tag = connection_.NextTag("W");
  connection_.Send(tag + " " + command, step);
  // One deadline for the whole reply: untagged lines arriving meanwhile do not extend it.
  const Clock::time_point deadline = Clock::now() + kReplyTime;
  for (;;) {
    const std::string line = ReadLine(deadline, step);
    if (StartsWith(line, tag + " ")) {
      if (!IsOk(line, tag))
        connection_.Fail(step, "abgelehnt: " + QuotedServerLine(line));
      return;
    }
    if (StartsWith(line, "* ")) untagged(line);
  }
}

void ImapIdle::StartIdle() {
  // Kept beyond this method, because the tagged reply to IDLE comes when the IDLE ends, in
  // RenewIdle or in Wait.
  idle_tag_ = connection_.NextTag("W");
  connection_.Send(idle_tag_ + " IDLE", "IDLE");
  const Clock::time_point deadline = Clock::now() + kReplyTime;
  for (;;) {
    const std::string line = ReadLine(deadline, "IDLE");
    if (StartsWith(line, "+")) break;
    if (StartsWith(line, idle_tag_ + " "))
      connection_.Fail("IDLE", "abgelehnt: " + QuotedServerLine(line));
    Count(line);
  }
  // Counted from the server's "+", when the IDLE really begins.
  renew_at_ = Clock::now() + renew_after_;
}

// DONE carries no tag of its own; the server answers it with the tag of the IDLE it ends. So
// idle_tag_ must stay as it is until that reply has been read, and StartIdle replaces it
// afterwards.
void ImapIdle::RenewIdle() {
  connection_.Send("DONE", "IDLE");
  const Clock::time_point deadline = Clock::now() + kReplyTime;
  for (;;) {
    const std::string line = ReadLine(deadline, "IDLE");
    if (StartsWith(line, idle_tag_ + " ")) {
      if (!IsOk(line, idle_tag_))
        connection_.Fail("IDLE", "abgelehnt: " + QuotedServerLine(line));
      break;
    }
    // Mail that arrives during the change is counted here, and Wait reports it on its next round.
    Count(line);
  }
  StartIdle();
}

ImapIdle::Woken ImapIdle::Wait(int watched_fd) {
  if (idle_tag_.empty()) StartIdle();
  for (;;) {
    // The queue is emptied before anything blocks: an EXISTS already read would otherwise lie
    // there until the server sent more or the renewal came.
    while (std::optional<std::string> line = lines_.Next()) {
      if (StartsWith(*line, idle_tag_ + " ")) {
        // The server ended the IDLE itself: once more, unless it refused.
        if (!IsOk(*line, idle_tag_))
          connection_.Fail("IDLE", "abgelehnt: " + QuotedServerLine(*line));
        StartIdle();
        continue;
      }
      Count(*line);
    }
    if (news_) {
      // Cleared before returning, while the IDLE goes on running. The next call waits for further
      // mail.
      news_ = false;
      return Woken::kNewMail;
    }
    if (Clock::now() >= renew_at_) {
      RenewIdle();
      // Back to the queue and news_ first, since the renewal may have read or counted new replies.
      continue;
    }
    bool hung_up = false;
    // The result is not needed: after bytes the loop looks at the queue, and after a time-out the
    // renewal is due.
    Receive(renew_at_, watched_fd, hung_up);
    if (hung_up) return Woken::kHangUp;
  }
}

}  // namespace qx::post
