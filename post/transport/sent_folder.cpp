// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/transport/sent_folder.h"

#include "platform/host_file.h"
#include "platform/run_error.h"
#include "post/mail/charset.h"
#include "post/mail/mail_decode.h"
#include "post/step.h"
#include "post/transport/transfer_failure.h"

namespace qx::post {
namespace {

// Far beyond any reply QUORAX writes.
constexpr size_t kMessageLimit = 4 << 20;

// IMAP takes a message with CR LF line ends; a sendmail got LF alone.
std::string WithCrLf(std::string_view message) {
  std::string out;
  out.reserve(message.size() + message.size() / 32);
  for (size_t i = 0; i < message.size(); ++i) {
    // A line feed that already follows a CR is left alone, so "a\nb\r\n" becomes "a\r\nb\r\n" and
    // text already in CR LF passes unchanged.
    if (message[i] == '\n' && (i == 0 || message[i - 1] != '\r')) out += '\r';
    out += message[i];
  }
  return out;
}

std::string Names(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names)
    text += (text.empty() ? "" : ", ") + name;
  return text;
}

}  // namespace

bool UsesSentFolder(const ImapConfig& imap) {
  return !imap.url.empty() && imap.sent != SentFolder::kNone;
}

// A configured name is returned without asking the server; whether the folder exists there shows
// only when it is used.
std::optional<std::string> SentFolderName(const ImapConfig& imap,
                                          ImapSession& session) {
  if (imap.sent == SentFolder::kNamed) return imap.sent_folder;
  return session.FindSentFolder();
}

std::string NoSentFolderText(const ImapSession& session) {
  return session.Server() +
         " Ordnerliste: kein Ordner als \\Sent markiert ([imap] sent_folder "
         "nennt ihn, none schaltet das Ablegen ab)";
}

// Files the due copies one after another. Each ends as done or in `missed`, and `failure` keeps
// the first cause met.
SentCopies CopyDueReplies(const ImapConfig& imap, const Outbox& outbox,
                          const std::set<std::string>& fresh) {
  SentCopies copies;
  std::vector<DueCopy> due;
  try {
    due = outbox.CopiesDue();
  } catch (const RunError& error) {
    copies.failure = "Postausgang: " + RunErrorText(error);
    return copies;
  }
  // Leaves before a session is made, so a run with nothing due needs no login.
  if (due.empty()) return copies;
  ImapSession session(imap);
  std::optional<std::string> folder;
  size_t at = 0;
  // Shares `at` with the loop below: the current copy and all after it become missed. If the
  // server fails at index 2 of five, 2, 3 and 4 are missed, while 0 and 1 keep their outcome.
  // Before the loop `at` is 0, so all are missed.
  auto miss_the_rest = [&](const std::string& why) {
    if (copies.failure.empty()) copies.failure = why;
    for (; at < due.size(); ++at)
      copies.missed.push_back(Utf8ToCp437(due[at].name));
  };
  try {
    folder = SentFolderName(imap, session);
  } catch (const PostError& error) {
    miss_the_rest(error.what());
    return copies;
  }
  if (!folder) {
    miss_the_rest(NoSentFolderText(session));
    return copies;
  }
  copies.folder = Utf8ToCp437(*folder);
  for (; at < due.size(); ++at) {
    const DueCopy& copy = due[at];
    const std::string name = Utf8ToCp437(copy.name);
    // A copy not from this run may have been appended by one that stopped before CopyDone, so the
    // folder is asked first.
    const bool late = fresh.count(copy.stem) == 0;
    try {
      if (HostFileSize(copy.message_path) < 0) {
        outbox.CopyDone(copy);  // nothing left to copy
        continue;
      }
      const std::string message =
          ReadHostFile(copy.message_path, kMessageLimit);
      bool there = false;
      if (late) {
        // Holds searches the folder in use, so it must be set first; Append is given its folder by
        // name.
        session.UseFolder(*folder);
        const std::string id = DecodeMail(message).headers.message_id;
        // A mail without a Message-ID cannot be looked up and is appended unasked.
        there = !id.empty() && session.Holds(id);
      }
      if (!there) session.Append(*folder, WithCrLf(message));
      // Comes after Append: a stop between the two leaves the copy due, and the next run finds it
      // by its Message-ID. The other way round, the copy could be lost.
      outbox.CopyDone(copy);
      if (late) copies.late.push_back(name);
    } catch (const TransferFailure& failure) {
      if (failure.scope() == FailureScope::kServer) {
        miss_the_rest(failure.what());
        break;
      }
      // This one message: the next may go in.
      copies.missed.push_back(name);
      if (copies.failure.empty()) copies.failure = failure.what();
    } catch (const PostError& error) {
      miss_the_rest(error.what());  // no login to be had
      break;
    } catch (const RunError& error) {
      copies.missed.push_back(name);
      if (copies.failure.empty())
        copies.failure = "Postausgang: " + RunErrorText(error);
    }
  }
  return copies;
}

std::string MissedCopiesText(const SentCopies& copies) {
  if (copies.missed.empty()) return {};
  // The folder is still unknown when the failure came before or while it was looked up.
  const std::string where = copies.folder.empty()
                                ? "im Ordner f\x81r gesendete Mails"
                                : "im Ordner " + copies.folder;
  // The literal is split after \x84 because the "c" that follows is a hex digit and would be read
  // as part of the escape.
  return "Warnung: " + Names(copies.missed) + " gesendet, aber nicht " + where +
         " abgelegt (der n\x84"
         "chste Versand versucht es wieder): " +
         copies.failure;
}

}  // namespace qx::post
