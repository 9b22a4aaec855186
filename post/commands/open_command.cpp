// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cctype>

#include "platform/dos_path.h"
#include "platform/host_file.h"
#include "platform/host_install.h"
#include "platform/host_process.h"
#include "post/commands/commands.h"
#include "post/mail/mail_decode.h"
#include "post/mail/text_copy.h"
#include "post/sources/stdin_source.h"
#include "post/step.h"
#include "post/store/mail_loader.h"
#include "post/store/store.h"

namespace qx::post {
namespace {

bool IsNumber(const std::string& text) {
  return !text.empty() && text.size() < 10 &&
         std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return std::isdigit(c); });
}

// The mail a path names, or the one on standard input ("-").
std::string ReadGivenMail(const ImapConfig& imap, const std::string& mail) {
  if (IsStandardInput(mail)) {
    uint64_t total = 0;
    std::string raw = ReadStandardInput(imap.max_mail_bytes, total);
    if (total > raw.size()) {
      throw PostError("Standardeingabe",
                      "die Mail ist gr\x94\xE1"
                      "er als " +
                          std::to_string(imap.max_mail_bytes >> 20) +
                          " MB ([imap] max_mail_mb)");
    }
    if (raw.empty()) throw PostError("Standardeingabe", "keine Mail");
    return raw;
  }
  const std::string path = AbsoluteHostPath(mail);
  return InStep("Mail " + Utf8ToCp437(path),
                [&] { return ReadHostFile(path); });
}

// Keeps the mail in the store (a mail file given by path or on standard
// input is added first)
// and writes its text copy; returns the copy's DOS path. A stored mail is
// only read, and a store written to is closed again before QUORAX runs, so
// a fetch meanwhile is not held up.
std::string PrepareTextCopy(const ImapConfig& imap, const std::string& mail) {
  const bool stored = IsNumber(mail);
  MailStore store = InStep("Postablage", [stored] {
    return stored ? MailStore::OpenToRead() : MailStore::Open();
  });
  int id = 0;
  if (stored) {
    id = std::stoi(mail);
    if (!store.Find(id)) {
      throw PostError("Postablage",
                      "keine Mail Nr. " + mail + " (qxpost list zeigt alle)");
    }
  } else {
    const std::string raw = ReadGivenMail(imap, mail);
    id = InStep("Postablage", [&] {
      AddResult result = store.Add(raw);
      store.SaveIndex();
      return result.id;
    });
  }
  const std::string raw = InStep("Postablage", [&] {
    const std::optional<StoreEntry> entry = store.Find(id);
    return entry && entry->ListedOnly()
               ? LoadStoredMail(imap, ResolveDosPath(kStoreDir), *entry)
               : ReadHostFile(store.MailPath(id));
  });
  std::string copy = MailStore::TextCopyDosPath(id);
  InStep("Textkopie " + copy, [&] { WriteTextCopy(copy, DecodeMail(raw)); });
  return copy;
}

}  // namespace

int OpenCommand(const PostConfig& config, const std::string& mail,
                AfterOpen after_open) {
  const std::string copy = PrepareTextCopy(config.imap, mail);
  const std::string quorax = ProgramDirectory() + "/quorax";
  if (!HostFileExists(quorax)) {
    throw PostError(
        "quorax", "nicht gefunden neben qxpost (" + Utf8ToCp437(quorax) + ")");
  }
  // On the machine QUORAX_PC names, or as a start of its own with a window.
  const int status = RunHostProgram(quorax, {copy});
  if (status < 0)
    throw PostError("quorax",
                    "l\x84"
                    "sst sich nicht starten (" +
                        Utf8ToCp437(quorax) + ")");
  if (status != 0 || after_open == AfterOpen::kKeep) return status;
  return SendCommand(config, SendReport::kOneLine);
}

}  // namespace qx::post
