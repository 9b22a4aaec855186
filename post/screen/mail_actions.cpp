// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/screen/mail_actions.h"

#include "common/config.h"
#include "platform/cp437.h"
#include "platform/dos_path.h"
#include "platform/host_file.h"
#include "platform/host_install.h"
#include "platform/run_error.h"
#include "post/games/date_text.h"
#include "post/mail/charset.h"
#include "post/mail/mail_decode.h"
#include "post/mail/text_copy.h"
#include "post/outbox/outbox.h"
#include "post/store/mail_loader.h"
#include "post/store/store.h"

namespace qx::post {
// Carries out the screen's work on single mails and on QUORAX's replies. StoredMail supplies the
// raw bytes, which the viewer text and the text copy each decode for themselves. WriteNewGameCopy
// makes the same kind of copy from an address alone. WaitingReplies takes a snapshot of the
// outbox, which the screen compares before and after a run of QUORAX.
std::string StoredMail(const ImapConfig& imap, int id) {
  const std::string path =
      ResolveDosPath(kStoreDir) + "/" + std::to_string(id) + ".eml";
  // A mail kept as a file is read without opening the store; the index is needed only to learn
  // where a merely listed mail can be fetched.
  if (HostFileExists(path)) return ReadHostFile(path);
  const MailStore store = MailStore::OpenToRead();
  const std::optional<StoreEntry> entry = store.Find(id);
  if (!entry) throw RunError(ErrorNo::kFileNotFound, path);
  return LoadStoredMail(imap, ResolveDosPath(kStoreDir), *entry);
}

std::vector<std::string> StoredMailText(const ImapConfig& imap, int id) {
  const DecodedMail mail = DecodeMail(StoredMail(imap, id));
  std::vector<std::string> lines;
  const MailHeaders& h = mail.headers;
  // Headers are held in UTF-8 and are converted here, while the decoded body lines below are added
  // as they are.
  lines.push_back(Utf8ToCp437(
      "Von:     " + (h.from_name.empty()
                         ? h.from_address
                         : h.from_name + " <" + h.from_address + ">")));
  lines.push_back(Utf8ToCp437("Betreff: " + h.subject));
  lines.push_back("Datum:   " + DateText(h.date_s));
  lines.emplace_back();
  lines.insert(lines.end(), mail.body_lines.begin(), mail.body_lines.end());
  return lines;
}

std::string WriteStoredTextCopy(const ImapConfig& imap, int id) {
  const DecodedMail mail = DecodeMail(StoredMail(imap, id));
  std::string copy = MailStore::TextCopyDosPath(id);
  WriteTextCopy(copy, mail);
  return copy;
}

std::string WriteNewGameCopy(const std::string& address_cp437) {
  DecodedMail mail;
  // Typed in code page 437, but mail headers hold UTF-8. The other headers and the body stay
  // empty.
  mail.headers.from_address = Cp437ToUtf8(address_cp437);
  MailStore::MakeDirectory();
  std::string copy = std::string(kStoreDir) + "\\NEU.txt";
  WriteTextCopy(copy, mail);
  return copy;
}

std::map<std::string, std::string> WaitingReplies() {
  std::map<std::string, std::string> replies;
  const Config config = ReadConfig(ConfigReader::kQuorax);
  std::string dir;
  try {
    // Joined without a separator, so crosspoint_dir has to end in one. The configuration is read
    // outside this try, so its errors reach the caller instead of looking like an empty outbox.
    dir = ResolveDosPath(config.crosspoint_dir + "Autoexec");
  } catch (const RunError&) {
    return replies;  // no such directory yet: nothing waits
  }
  if (!HostDirectoryExists(dir)) return replies;
  for (WaitingFile& file : Outbox(dir).Waiting()) {
    // The content is kept with the name so that a reply rewritten under its old name can still be
    // noticed.
    replies[file.name] = std::move(file.bytes);
  }
  return replies;
}

}  // namespace qx::post
