// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/outbox/send_run.h"

#include <glib.h>

#include <future>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "formats/message_file.h"
#include "post/games/thread_parent.h"
#include "post/mail/charset.h"
#include "post/outbox/identity.h"
#include "post/outbox/outbox.h"
#include "post/outbox/send_stop.h"
#include "post/step.h"
#include "post/store/store.h"
#include "post/transport/mail_sender.h"
#include "post/transport/transfer_failure.h"

namespace qx::post {
namespace {

// Hex digits of the Message-ID that name a sent file in sent\ .
constexpr size_t kTagDigits = 12;

// The mails received so far, for threading; without a readable store a
// reply simply starts no thread.
std::vector<StoreEntry> ReceivedMails() {
  try {
    MailStore store = MailStore::OpenToRead();
    return store.entries();
  } catch (const RunError&) {
    return {};
  }
}

// The sender, made when the first file is to go out, once the outbox is
// ready to take what was sent.
std::unique_ptr<MailSender> StartSending(const PostConfig& config,
                                         const Outbox& outbox,
                                         const std::string& where) {
  InStep(where, [&] { outbox.PrepareSending(where); });
  return MakeMailSender(config.smtp);
}

std::string TagOf(const std::string& message_id) {
  const size_t start = message_id.find('.') + 1;
  return message_id.substr(start, kTagDigits);
}

// The move to sent\ of the file accepted last, done while the next file
// goes out: the disk's wait and the server's then overlap. A file accepted
// but not moved yet is sent again by the next run with the same
// Message-ID, as after any stop between the two.
class PendingMove {
 public:
  ~PendingMove() {
    if (moved_.valid()) moved_.wait();
  }

  void Start(const Outbox& outbox, const WaitingFile& file,
             std::string message_id, std::string message, std::string where,
             size_t result, SentCopy copy) {
    moved_ =
        std::async(std::launch::async,
                   [&outbox, &file, id = std::move(message_id),
                    text = std::move(message), step = std::move(where), copy] {
                     return InStep(step, [&] {
                       return outbox.MarkSent(file, TagOf(id), text, copy);
                     });
                   });
    result_ = result;
  }

  // Waits for the move, if one is under way, and notes on its file's result
  // when a newer version waits in its place.
  void Finish(std::vector<FileResult>& results) {
    if (!moved_.valid()) return;
    if (moved_.get() == Moved::kReplaced)
      results[result_].detail += "; eine neuere Fassung wartet";
  }

 private:
  std::future<Moved> moved_;
  size_t result_ = 0;
};

}  // namespace

bool SendRun::Failed() const {
  for (const FileResult& file : files) {
    if (file.outcome == Outcome::kKept) return true;
  }
  return false;
}

namespace {

// Sends the waiting files, each one's result into `run`; returns the stems
// of those sent (as named in sent\), whose copies `copy` says are due.
std::set<std::string> SendFiles(const PostConfig& config, const Outbox& outbox,
                                const std::string& where,
                                const std::vector<WaitingFile>& waiting,
                                SentCopy copy, SendRun& run) {
  std::set<std::string> sent;
  if (waiting.empty()) return sent;
  const IdentityConfig from = EffectiveIdentity(config);
  const std::vector<StoreEntry> received = ReceivedMails();
  std::unique_ptr<MailSender> sender;
  std::optional<std::string> server_failure;
  PendingMove pending;

  for (const WaitingFile& file : waiting) {
    FileResult& result = run.files.emplace_back();
    result.name = Utf8ToCp437(file.name);
    if (StopRequested()) {
      result.detail = "angehalten, nicht begonnen";
      continue;
    }
    const MessageFile message_file = ParseMessageFile(file.bytes);
    if (!message_file.readable) {
      result.detail =
          "keine Nachrichtendatei (Zeile 1 \"Empfaenger: \", Zeile 2 "
          "\"Betreff: \")";
      continue;
    }
    if (message_file.kind == Recipient::kBoard) {
      result.outcome = Outcome::kBoard;
      result.detail = message_file.recipient;
      continue;
    }
    if (message_file.kind == Recipient::kMissing) {
      result.detail = "kein Empf\x84nger in Zeile 1";
      continue;
    }
    if (server_failure) {
      result.detail = *server_failure;
      continue;
    }
    if (from.address.empty()) {
      throw PostError("Absender",
                      "keine eigene Adresse: [identity] address in post.conf "
                      "oder qrxsetup");
    }
    if (!sender) sender = StartSending(config, outbox, where);

    const std::string to = Cp437TextToUtf8(message_file.recipient);
    const std::string message_id = MessageIdOf(file.bytes, from.address);
    const std::optional<ThreadParent> parent =
        FindThreadParent(received, to, message_file.text);
    OutgoingHeaders headers{from, message_id,
                            g_get_real_time() / G_USEC_PER_SEC,
                            parent ? &*parent : nullptr};
    const std::string message =
        BuildOutgoingMessage(message_file, headers, sender->Ends());
    try {
      sender->Send(from.address, to, message);
    } catch (const TransferFailure& failure) {
      result.detail = failure.what();
      if (failure.scope() == FailureScope::kServer)
        server_failure = failure.what();
      continue;
    } catch (const PostError& error) {
      // No login to be had: the same for every file.
      result.detail = error.what();
      server_failure = error.what();
      continue;
    }
    result.outcome = Outcome::kSent;
    result.detail =
        "an " + message_file.recipient + " <" + Utf8ToCp437(message_id) + ">";
    pending.Finish(run.files);
    pending.Start(outbox, file, message_id, message, where,
                  run.files.size() - 1, copy);
    sent.insert(Outbox::SentStem(file, TagOf(message_id)));
  }
  pending.Finish(run.files);
  if (!sent.empty()) outbox.Flush();
  return sent;
}

}  // namespace

SendRun SendWaiting(const PostConfig& config) {
  const Outbox outbox = InStep("Postausgang", [] { return Outbox::Open(); });
  SendRun run;
  run.outbox = Utf8ToCp437(outbox.Dir());
  const std::string where = "Postausgang " + run.outbox;
  const std::vector<WaitingFile> waiting =
      InStep(where, [&] { return outbox.Waiting(); });
  const bool copies = UsesSentFolder(config.imap);
  const std::set<std::string> sent =
      SendFiles(config, outbox, where, waiting,
                copies ? SentCopy::kDue : SentCopy::kNone, run);
  // After a stop the copies stay due for the next send.
  if (copies && !StopRequested())
    run.copies = CopyDueReplies(config.imap, outbox, sent);
  return run;
}

std::string FileLine(const FileResult& file) {
  switch (file.outcome) {
    case Outcome::kSent:
      return file.name + " gesendet " + file.detail;
    case Outcome::kBoard:
      return file.name + " an das Brett " + file.detail +
             ": ohne Brett-Gateway nicht versendbar, bleibt liegen";
    case Outcome::kKept:
      break;
  }
  return file.name + " bleibt liegen: " + file.detail;
}

std::string SendSummary(const SendRun& run) {
  const std::string missed = MissedCopiesText(run.copies);
  if (run.files.empty())
    return missed.empty() ? "Nichts zu senden." : "Nichts zu senden; " + missed;
  std::string line;
  // What stays behind first: a cut line still shows it.
  for (const Outcome outcome :
       {Outcome::kKept, Outcome::kSent, Outcome::kBoard}) {
    for (const FileResult& file : run.files) {
      if (file.outcome != outcome) continue;
      std::string part = FileLine(file);
      if (outcome == Outcome::kSent) {
        // "NAME gesendet an ADDRESS <ID>[; ...]" without the Message-ID.
        const size_t id = part.find(" <");
        const size_t end = part.find('>', id);
        if (id != std::string::npos && end != std::string::npos)
          part.erase(id, end + 1 - id);
      }
      if (!line.empty()) line += "; ";
      line += part;
    }
  }
  if (!missed.empty()) line += "; " + missed;
  return line;
}

}  // namespace qx::post
