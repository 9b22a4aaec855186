// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/store/mail_loader.h"

#include "platform/host_file.h"
#include "platform/host_install.h"
#include "platform/run_error.h"
#include "post/mail/charset.h"
#include "post/post_error.h"
#include "post/sources/maildir_source.h"
#include "post/store/mail_source_ref.h"
#include "post/transport/imap_session.h"
#include "post/transport/transfer_failure.h"

namespace qx::post {
namespace {

[[noreturn]] void Gone(const StoreEntry& entry, const std::string& where) {
  throw PostError("Mail Nr. " + std::to_string(entry.id),
                  "nicht mehr da: " + where);
}

std::string FromImap(const ImapConfig& imap, const MailSourceRef& ref,
                     const StoreEntry& entry) {
  ImapSession session(imap);
  session.UseFolder(ref.folder);
  try {
    return session.Fetch(ref.uidvalidity, ref.uid);
  } catch (const TransferFailure& failure) {
    // Reached and logged in: the server no longer has the mail there.
    if (!session.transfer().LoggedIn()) throw;
    Gone(entry, session.Server() + " " + Utf8ToCp437(ref.folder) + " UID " +
                    std::to_string(ref.uid) + " (" + failure.what() + ")");
  }
}

std::string FromMaildir(const MailSourceRef& ref, const StoreEntry& entry) {
  const std::string path = FindMaildirMessage(ref.path);
  if (path.empty()) Gone(entry, Utf8ToCp437(ref.path));
  return ReadHostFile(path);
}

std::string FromMbox(const MailSourceRef& ref, const StoreEntry& entry) {
  if (!HostFileExists(ref.path)) Gone(entry, Utf8ToCp437(ref.path));
  const std::string mbox = ReadHostFile(ref.path);
  // The file may have changed since: only the same mail at its place is it.
  if (ref.offset + ref.length > mbox.size()) Gone(entry, Utf8ToCp437(ref.path));
  std::string raw = mbox.substr(ref.offset, ref.length);
  if (DescribeMail(raw).key != entry.key) Gone(entry, Utf8ToCp437(ref.path));
  return raw;
}

}  // namespace

std::string LoadStoredMail(const ImapConfig& imap,
                           const std::string& store_host_dir,
                           const StoreEntry& entry) {
  const std::string path =
      store_host_dir + "/" + std::to_string(entry.id) + ".eml";
  if (!entry.ListedOnly() || HostFileExists(path)) return ReadHostFile(path);
  const std::optional<MailSourceRef> ref = ParseSourceText(entry.source);
  if (!ref) Gone(entry, entry.source);
  std::string raw;
  switch (ref->kind) {
    case MailSourceRef::Kind::kImap:
      raw = FromImap(imap, *ref, entry);
      break;
    case MailSourceRef::Kind::kMaildir:
      raw = FromMaildir(*ref, entry);
      break;
    case MailSourceRef::Kind::kMbox:
      raw = FromMbox(*ref, entry);
      break;
  }
  // Kept for the next time; the store's next writer lists it from its file.
  // A drive that takes no file still shows the mail.
  try {
    WriteNewHostFile(path, raw, Durability::kSynced);
  } catch (const RunError&) {
  }
  return raw;
}

}  // namespace qx::post
