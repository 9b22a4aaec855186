// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/imap_stream.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <vector>

#include "post/charset.h"
#include "post/imap_replies.h"
#include "post/imap_session.h"
#include "post/imap_words.h"
#include "post/mail_headers.h"
#include "post/transfer_failure.h"

namespace qx::post {
namespace {

// A reply line without its literals: a FETCH reply of a few items, or a
// server's status line, is far shorter.
constexpr size_t kLongestLine = size_t{64} << 10;
// The server says something within this time while a command runs.
constexpr std::chrono::seconds kReplyTime{120};
// Bytes of a server's line that go into a message.
constexpr size_t kQuotedLength = 160;
// UIDs searched with one command: its reply line ("* SEARCH" and up to this
// many numbers of at most ten digits) stays within kLongestSearchLine.
constexpr uint64_t kSearchWindow = 100000;
// Ten digits and a space for 100000 UIDs make about 1.1 million bytes, within these 2 MiB.
constexpr size_t kLongestSearchLine = size_t{2} << 20;

std::string Quote(const std::string& line) {
  return Utf8ToCp437(CleanHeaderText(line.substr(0, kQuotedLength).c_str()));
}

int MillisecondsUntil(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  // The cast drops fractions: with 0.4 ms left it gives 0, and without the + 1 poll would not wait
  // at all and report a time-out too soon. A deadline already passed becomes 0, as poll takes a
  // negative time as endless.
  return static_cast<int>(std::clamp<int64_t>(left.count() + 1, 0, INT_MAX));
}

}  // namespace

ImapStream::ImapStream(const ImapConfig& imap, uint64_t longest_literal)
    : transfer_(AccountOf(imap), ImapVerbs()),
      longest_literal_(longest_literal) {}

// Always throws, so the code after a call relies on not being reached.
void ImapStream::Fail(const std::string& step, const std::string& cause) {
  throw TransferFailure(Server() + " " + step, cause, FailureScope::kServer);
}

void ImapStream::Open(const Credentials& credentials) {
  CURL* curl = transfer_.handle();
  // libcurl stops after the login and leaves the connection to us.
  curl_easy_setopt(curl, CURLOPT_CONNECT_ONLY, 1L);
  transfer_.UseCredentials(credentials);
  transfer_.Perform();
  // curl_easy_send and curl_easy_recv do not block; Send and Run need the socket itself to wait
  // with poll. So Open comes before any command.
  if (curl_easy_getinfo(curl, CURLINFO_ACTIVESOCKET, &socket_) != CURLE_OK ||
      socket_ == CURL_SOCKET_BAD) {
    Fail("Verbindung", "keine Verbindung");
  }
}

void ImapStream::Examine(const std::string& folder, uint64_t uidvalidity) {
  const std::string step = "Ordner " + Utf8ToCp437(folder);
  const std::string tag = "F" + std::to_string(++tag_);
  FetchReplyReader reader(tag, kLongestLine, 0);
  // Stays 0 when the reply names no UIDVALIDITY or an unreadable one. "* OK [UIDVALIDITY 42]
  // valid" gives 42.
  uint64_t found = 0;
  reader.OnOther([&found](const std::string& line) {
    constexpr std::string_view kCode = "[UIDVALIDITY ";
    const size_t at = line.find(kCode);
    if (at == std::string::npos) return;
    const size_t start = at + kCode.size();
    const size_t end = line.find(']', start);
    if (end == std::string::npos) return;
    found = ImapNumber(std::string_view(line).substr(start, end - start))
                .value_or(0);
  });
  Send(tag + " EXAMINE " + QuotedMailbox(folder), step);
  const TaggedReply done = Run(reader, step, [](FetchedItems&) {});
  if (!done.ok) Fail(step, "abgelehnt: " + Quote(done.text));
  // UIDs name the same mails only under the same UIDVALIDITY; under another one, a later fetch by
  // UID could bring the wrong mail.
  if (found != uidvalidity) {
    Fail(step, "UIDVALIDITY " + std::to_string(found) + " statt " +
                   std::to_string(uidvalidity) +
                   ": der Ordner wurde neu angelegt, bitte noch einmal holen");
  }
}

void ImapStream::Fetch(const std::string& uid_set, const std::string& items,
                       const FetchReplyReader::OnFetch& on_fetch) {
  // The counter is shared by all commands of the connection, so a reply's tag belongs to one
  // command.
  const std::string tag = "F" + std::to_string(++tag_);
  FetchReplyReader reader(tag, kLongestLine, longest_literal_);
  Send(tag + " UID FETCH " + uid_set + " " + items, "Abholen");
  const TaggedReply done = Run(reader, "Abholen", on_fetch);
  if (!done.ok) Fail("Abholen", "abgelehnt: " + Quote(done.text));
}

std::string ImapStream::SearchReplies(const std::string& keys,
                                      const std::string& step) {
  const std::string tag = "F" + std::to_string(++tag_);
  FetchReplyReader reader(tag, kLongestSearchLine, 0);
  std::string replies;
  reader.OnOther([&replies](const std::string& line) {
    // The line end is put on again because the parsers split this text at LF.
    if (line.starts_with("* SEARCH")) replies += line + "\r\n";
  });
  Send(tag + " UID SEARCH " + keys, step);
  const TaggedReply done = Run(reader, step, [](FetchedItems&) {});
  if (!done.ok) Fail(step, "abgelehnt: " + Quote(done.text));
  return replies;
}

// The criteria are put directly before "UID", so they must be empty or end with a space. With lo
// above hi nothing is asked and the list is empty.
std::vector<uint64_t> ImapStream::Search(const std::string& criteria,
                                         uint64_t lo, uint64_t hi) {
  std::vector<uint64_t> uids;
  for (uint64_t from = lo; from <= hi;) {
    // For 1 to 250000 the windows are 1:100000, 100001:200000 and 200001:250000. Comparing the
    // distance to hi avoids a sum that could overflow near the largest number.
    const uint64_t to =
        hi - from < kSearchWindow ? hi : from + kSearchWindow - 1;
    const std::string window = std::to_string(from) + ":" + std::to_string(to);
    const std::optional<std::vector<uint64_t>> found = ParseSearchWindow(
        SearchReplies(criteria + "UID " + window, "Suche"), from, to);
    if (!found) Fail("Suche", "unlesbare Antwort auf UID SEARCH " + window);
    // Windows rise and do not overlap, and each result is sorted, so the joined list is ascending
    // without duplicates.
    uids.insert(uids.end(), found->begin(), found->end());
    // Leaves before to + 1, which would wrap to 0 if hi were the largest number and start the
    // search again.
    if (to == hi) break;
    from = to + 1;
  }
  return uids;
}

uint64_t ImapStream::HighestUid() {
  // "*" is the highest UID of the folder, none when it is empty.
  const std::vector<uint64_t> top =
      ParseSearchReply(SearchReplies("UID *", "Suche"));
  // The parsed list is ascending, so its last entry is the highest; 0 is no UID in IMAP and stands
  // for none.
  return top.empty() ? 0 : top.back();
}

void ImapStream::Send(const std::string& line, const std::string& step) {
  const std::string bytes = line + "\r\n";
  const Clock::time_point deadline = Clock::now() + kReplyTime;
  // libcurl may take only part of the bytes, so the rest is offered again from sent_all on. The
  // deadline holds for the whole line.
  for (size_t sent_all = 0; sent_all < bytes.size();) {
    size_t sent = 0;
    const CURLcode code =
        curl_easy_send(transfer_.handle(), bytes.data() + sent_all,
                       bytes.size() - sent_all, &sent);
    sent_all += sent;
    if (code == CURLE_OK) continue;
    if (code != CURLE_AGAIN)
      Fail(step, "Verbindung abgebrochen (" +
                     std::string(curl_easy_strerror(code)) + ")");
    pollfd writable{socket_, POLLOUT, 0};
    // Any other result of poll, an interrupt included, leads to another try, where curl_easy_send
    // reports a broken connection.
    if (::poll(&writable, 1, MillisecondsUntil(deadline)) == 0)
      Fail(step, "keine Antwort mehr");
  }
}

TaggedReply ImapStream::Run(FetchReplyReader& reader, const std::string& step,
                            const FetchReplyReader::OnFetch& on_fetch) {
  std::vector<char> buffer(size_t{256} << 10);
  Clock::time_point deadline = Clock::now() + kReplyTime;
  for (;;) {
    size_t got = 0;
    // Reads before it polls: libcurl may already hold decrypted bytes, for which the socket would
    // not become readable.
    const CURLcode code =
        curl_easy_recv(transfer_.handle(), buffer.data(), buffer.size(), &got);
    if (code == CURLE_OK && got > 0) {
      std::optional<TaggedReply> done =
          reader.Add(std::string_view(buffer.data(), got), on_fetch);
      // Checked before the tagged reply, so a reader's error is not passed over for a finished
      // command.
      if (!reader.error().empty()) Fail(step, reader.error());
      if (done) return *done;
      // Starts anew with each arrival, so a long fetch may take more than 120 seconds while bytes
      // keep coming.
      deadline = Clock::now() + kReplyTime;
      continue;
    }
    // Success with no bytes means that the server has closed the connection; a BYE read before it
    // gives the reason.
    if (code == CURLE_OK) {
      Fail(step, reader.goodbye().empty()
                     ? "Verbindung vom Server beendet"
                     : "vom Server beendet: " + Quote(reader.goodbye()));
    }
    if (code != CURLE_AGAIN) {
      Fail(step, "Verbindung abgebrochen (" +
                     std::string(curl_easy_strerror(code)) + ")");
    }
    pollfd readable{socket_, POLLIN, 0};
    const int ready = ::poll(&readable, 1, MillisecondsUntil(deadline));
    if (ready == 0) Fail(step, "keine Antwort mehr");
    // A signal merely interrupts the wait; the loop goes on with the same deadline.
    if (ready < 0 && errno != EINTR)
      Fail(step, "poll gescheitert (" + std::to_string(errno) + ")");
  }
}

}  // namespace qx::post
