// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/transport/imap_stream.h"

#include <optional>

#include "post/mail/charset.h"
#include "post/transport/imap_replies.h"
#include "post/transport/imap_session.h"
#include "post/transport/imap_words.h"

namespace qx::post {
namespace {

// A reply line without its literals: a FETCH reply of a few items, or a
// server's status line, is far shorter.
constexpr size_t kLongestLine = size_t{64} << 10;
// The server says something within this time while a command runs.
constexpr std::chrono::seconds kReplyTime{120};
// UIDs searched with one command: its reply line ("* SEARCH" and up to this
// many numbers of at most ten digits) stays within kLongestSearchLine.
constexpr uint64_t kSearchWindow = 100000;
// A full window needs at most 100000 numbers of ten digits and a blank each, about 1.1 million
// bytes, so 2 MiB holds it. Raising kSearchWindow means raising this too.
constexpr size_t kLongestSearchLine = size_t{2} << 20;

}  // namespace

ImapStream::ImapStream(const ImapConfig& imap, uint64_t longest_literal)
    : connection_(imap, kReplyTime), longest_literal_(longest_literal) {}

void ImapStream::Open(const Credentials& credentials) {
  connection_.Open(credentials, false);
}

// The UIDVALIDITY comes in an untagged line ahead of the tagged reply, so the callback stores it
// in `found` while Run is still reading. It stays 0 when the server sends none or one that is no
// number, which then counts as a mismatch with a nonzero `uidvalidity`.
void ImapStream::Examine(const std::string& folder, uint64_t uidvalidity) {
  const std::string step = "Ordner " + Utf8ToCp437(folder);
  const std::string tag = connection_.NextTag("F");
  FetchReplyReader reader(tag, kLongestLine, 0);
  uint64_t found = 0;
  reader.OnOther([&found](const std::string& line) {
    constexpr std::string_view kCode = "[UIDVALIDITY ";
    const size_t at = line.find(kCode);
    if (at == std::string::npos) return;
    // From "* OK [UIDVALIDITY 42] ..." the text between the blank and the bracket, "42", is taken.
    const size_t start = at + kCode.size();
    const size_t end = line.find(']', start);
    if (end == std::string::npos) return;
    found = ImapNumber(std::string_view(line).substr(start, end - start))
                .value_or(0);
  });
  connection_.Send(tag + " EXAMINE " + QuotedMailbox(folder), step);
  const TaggedReply done = Run(reader, step, [](FetchedItems&) {});
  if (!done.ok)
    connection_.Fail(step, "abgelehnt: " + QuotedServerLine(done.text));
  // Compared only after the refusal check: a refused EXAMINE may have sent no UIDVALIDITY and
  // would otherwise be reported as a folder created anew.
  if (found != uidvalidity) {
    connection_.Fail(
        step, "UIDVALIDITY " + std::to_string(found) + " statt " +
                  std::to_string(uidvalidity) +
                  ": der Ordner wurde neu angelegt, bitte noch einmal holen");
  }
}

// The set and the items go into the command as they are. `on_fetch` runs while the replies are
// still coming in, so it may have been handed mails before a refusal or a lost connection throws.
void ImapStream::Fetch(const std::string& uid_set, const std::string& items,
                       const FetchReplyReader::OnFetch& on_fetch) {
  const std::string tag = connection_.NextTag("F");
  FetchReplyReader reader(tag, kLongestLine, longest_literal_);
  connection_.Send(tag + " UID FETCH " + uid_set + " " + items, "Abholen");
  const TaggedReply done = Run(reader, "Abholen", on_fetch);
  if (!done.ok)
    connection_.Fail("Abholen", "abgelehnt: " + QuotedServerLine(done.text));
}

std::string ImapStream::SearchReplies(const std::string& keys,
                                      const std::string& step) {
  const std::string tag = connection_.NextTag("F");
  FetchReplyReader reader(tag, kLongestSearchLine, 0);
  std::string replies;
  // The result may be spread over several SEARCH lines. Each is kept with a CR LF of its own so
  // that the parser can tell them apart; other untagged lines are dropped.
  reader.OnOther([&replies](const std::string& line) {
    if (line.starts_with("* SEARCH")) replies += line + "\r\n";
  });
  connection_.Send(tag + " UID SEARCH " + keys, step);
  const TaggedReply done = Run(reader, step, [](FetchedItems&) {});
  if (!done.ok)
    connection_.Fail(step, "abgelehnt: " + QuotedServerLine(done.text));
  return replies;
}

// For 1..250000 the windows are 1:100000, 100001:200000 and 200001:250000. With lo above hi no
// command is sent and the result is empty.
std::vector<uint64_t> ImapStream::Search(const std::string& criteria,
                                         uint64_t lo, uint64_t hi) {
  std::vector<uint64_t> uids;
  for (uint64_t from = lo; from <= hi;) {
    // The distance to hi is compared, not from + kSearchWindow, as that sum could overflow for a
    // hi near the top of 64 bits.
    const uint64_t to =
        hi - from < kSearchWindow ? hi : from + kSearchWindow - 1;
    const std::string window = std::to_string(from) + ":" + std::to_string(to);
    const std::optional<std::vector<uint64_t>> found = ParseSearchWindow(
        SearchReplies(criteria + "UID " + window, "Suche"), from, to);
    if (!found)
      connection_.Fail("Suche", "unlesbare Antwort auf UID SEARCH " + window);
    uids.insert(uids.end(), found->begin(), found->end());
    // Leaves before to + 1 is formed: with hi at the largest 64-bit value it would wrap to 0 and
    // the loop would start over.
    if (to == hi) break;
    from = to + 1;
  }
  return uids;
}

uint64_t ImapStream::HighestUid() {
  // "*" is the highest UID of the folder, none when it is empty.
  const std::vector<uint64_t> top =
      ParseSearchReply(SearchReplies("UID *", "Suche"));
  return top.empty() ? 0 : top.back();
}

// Feeds the reader piece by piece until it yields the tagged reply. The deadline is set anew for
// each Receive, so kReplyTime limits one wait and not the whole command. The code after each Fail
// relies on it not returning.
TaggedReply ImapStream::Run(FetchReplyReader& reader, const std::string& step,
                            const FetchReplyReader::OnFetch& on_fetch) {
  for (;;) {
    std::string_view bytes;
    const ImapConnection::Got got =
        connection_.Receive(bytes, ImapConnection::Clock::now() + kReplyTime,
                            -1, step, reader.goodbye());
    if (got != ImapConnection::Got::kBytes)
      connection_.Fail(step, "keine Antwort mehr");
    std::optional<TaggedReply> done = reader.Add(bytes, on_fetch);
    // Checked before `done`, so a command whose replies could not be read is never taken as
    // finished.
    if (!reader.error().empty()) connection_.Fail(step, reader.error());
    if (done) return *done;
  }
}

}  // namespace qx::post
