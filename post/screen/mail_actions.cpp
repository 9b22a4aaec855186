// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/screen/mail_actions.h"

#include "common/config.h"
#include "platform/cp437.h"
#include "platform/dos_path.h"
#include "platform/host_file.h"
#include "platform/run_error.h"
#include "post/charset.h"
#include "post/date_text.h"
#include "post/mail_decode.h"
#include "post/store.h"
#include "post/text_copy.h"

namespace qx::post {
namespace {

std::string StoredMailHostPath(int id) {
  return ResolveDosPath(kStoreDir) + "/" + std::to_string(id) + ".eml";
}

bool EndsWithMsd(const std::string& name) {
  if (name.size() < 4) return false;
  std::string end = name.substr(name.size() - 4);
  for (char& c : end)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return end == ".msd";
}

}  // namespace

std::vector<std::string> StoredMailText(int id) {
  const DecodedMail mail = DecodeMail(ReadHostFile(StoredMailHostPath(id)));
  std::vector<std::string> lines;
  const MailHeaders& h = mail.headers;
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

std::string WriteStoredTextCopy(int id) {
  const DecodedMail mail = DecodeMail(ReadHostFile(StoredMailHostPath(id)));
  std::string copy = MailStore::TextCopyDosPath(id);
  WriteTextCopy(copy, mail);
  return copy;
}

std::string WriteNewGameCopy(const std::string& address_cp437) {
  DecodedMail mail;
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
    dir = ResolveDosPath(config.crosspoint_dir + "Autoexec");
  } catch (const RunError&) {
    return replies;  // no such directory yet: nothing waits
  }
  if (!HostDirectoryExists(dir)) return replies;
  for (const std::string& name : ListHostDirectory(dir)) {
    if (!EndsWithMsd(name) || HostFileSize(dir + "/" + name) < 0) continue;
    replies[name] = ReadHostFile(dir + "/" + name);
  }
  return replies;
}

}  // namespace qx::post
