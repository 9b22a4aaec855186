/*
 * Sends the files waiting in the outbox one after the other and marks each as sent only once its
 * transfer has returned. A file is parsed, checked for a usable recipient, given a Message-ID and,
 * where one is found, a thread parent, and then goes to one sender shared by the whole run. A file
 * that fails is reported and stays where it is while the loop goes on; a failure that concerns the
 * server also ends the attempts for the files after it. The exit code tells whether a file failed.
 */
#include <glib.h>

#include <memory>
#include <optional>

#include "platform/console.h"
#include "post/charset.h"
#include "post/cli.h"
#include "post/commands.h"
#include "post/identity.h"
#include "post/mail_sender.h"
#include "post/message_file.h"
#include "post/outbox.h"
#include "post/step.h"
#include "post/store.h"
#include "post/thread_parent.h"
#include "post/transfer_failure.h"

namespace qx::post {
namespace {

// Hex digits of the Message-ID that name a sent file in sent\ .
constexpr size_t kTagDigits = 12;

// Only prints the reason: the file stays because the caller goes on to the next one without
// reaching MarkSent.
void Kept(const std::string& label, const std::string& reason) {
  ErrorLine("qxpost: " + label + " bleibt liegen: " + reason);
}

// The mails received so far, for threading; without a readable store a
// reply simply starts no thread.
std::vector<StoreEntry> ReceivedMails() {
  try {
    MailStore store = MailStore::Open();
    return store.entries();
  } catch (const RunError&) {
    return {};
  }
}

// Takes up to 12 characters after the first dot: "qx.0123456789abcdef@host" gives "0123456789ab".
// Without a dot, npos + 1 wraps to 0 and the tag starts at the first character.
std::string TagOf(const std::string& message_id) {
  const size_t start = message_id.find('.') + 1;
  return message_id.substr(start, kTagDigits);
}

}  // namespace

int SendCommand(const PostConfig& config) {
  const Outbox outbox = InStep("Postausgang", [] { return Outbox::Open(); });
  const std::string where = "Postausgang " + Utf8ToCp437(outbox.Dir());
  const std::vector<WaitingFile> waiting = InStep(where, [&] { return outbox.Waiting(); });
  if (waiting.empty()) {
    ConsoleLine("Nichts zu senden in " + Utf8ToCp437(outbox.Dir()));
    return kExitOk;
  }
  const IdentityConfig from = EffectiveIdentity(config);
  const std::vector<StoreEntry> received = ReceivedMails();
  std::unique_ptr<MailSender> sender;
  // A failure of the whole server (connection, TLS, login) keeps every
  // further file with the same reason instead of trying again.
  std::optional<std::string> server_failure;
  bool failed = false;
  int sent = 0;

  for (const WaitingFile& file : waiting) {
    const std::string label = Utf8ToCp437(file.name);
    const MessageFile message_file = ParseMessageFile(file.bytes);
    if (!message_file.readable) {
      Kept(label, "keine Nachrichtendatei (Zeile 1 \"Empfaenger: \", Zeile 2 \"Betreff: \")");
      failed = true;
      continue;
    }
    if (message_file.kind == Recipient::kBoard) {
      ConsoleLine(label + " an das Brett " + message_file.recipient +
                  ": ohne Brett-Gateway nicht versendbar, bleibt liegen");
      // Does not set `failed`: a run that meets only board messages still ends with kExitOk.
      continue;
    }
    if (message_file.kind == Recipient::kMissing) {
      Kept(label, "kein Empf\x84nger in Zeile 1");
      failed = true;
      continue;
    }
    // Stands after the checks of the file itself, so a file with a fault of its own is reported
    // with that fault and not with the server's.
    if (server_failure) {
      Kept(label, *server_failure);
      failed = true;
      continue;
    }
    // Checked only when a mail is about to go out, so a run without one needs no address. `from`
    // never changes in the loop, so this throws before the first transfer or not at all.
    if (from.address.empty()) {
      throw PostError("Absender", "keine eigene Adresse: [identity] address in post.conf oder qrxsetup");
    }
    if (!sender) sender = MakeMailSender(config.smtp);

    const std::string to = Cp437TextToUtf8(message_file.recipient);
    const std::string message_id = MessageIdOf(file.bytes, from.address);
    const std::optional<ThreadParent> parent = FindThreadParent(received, to, message_file.text);
    // The headers hold a plain pointer into `parent`, which must therefore live until the message
    // is built.
    OutgoingHeaders headers{from, message_id, g_get_real_time() / G_USEC_PER_SEC,
                            parent ? &*parent : nullptr};
    const std::string message = BuildOutgoingMessage(message_file, headers, sender->Ends());
    try {
      sender->Send(from.address, to, message);
    } catch (const TransferFailure& failure) {
      Kept(label, failure.what());
      failed = true;
      if (failure.scope() == FailureScope::kServer) server_failure = failure.what();
      continue;
    } catch (const PostError& error) {
      // No login to be had: the same for every file.
      Kept(label, error.what());
      failed = true;
      server_failure = error.what();
      continue;
    }
    // Comes after Send, so a failed transfer leaves the file waiting. It is given the message as
    // sent, not the bytes of the waiting file.
    const Moved moved =
        InStep(where, [&] { return outbox.MarkSent(file, TagOf(message_id), message); });
    ++sent;
    ConsoleLine(label + " gesendet an " + message_file.recipient + " <" +
                Utf8ToCp437(message_id) + ">" +
                (moved == Moved::kReplaced ? "; eine neuere Fassung wartet" : ""));
  }
  if (sent > 0) outbox.Flush();
  return failed ? kExitFailed : kExitOk;
}

}  // namespace qx::post
