// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/mail/text_copy.h"

#include "platform/dos_file.h"
#include "platform/dos_path.h"
#include "post/mail/charset.h"
#include "post/mail/local_date.h"
#include "post/write_access.h"

namespace qx::post {
std::vector<std::string> TextCopyLines(const DecodedMail& mail) {
  const MailHeaders& headers = mail.headers;
  std::vector<std::string> lines;
  if (!headers.from_address.empty()) {
    lines.push_back(Utf8ToCp437("Absender: " + headers.from_address + " (" +
                                headers.from_name + ")"));
  }
  // The receiver, as the mail program wrote it: the bare address of To:.
  if (!headers.to_address.empty()) {
    lines.push_back("Empf\x84nger: " + Utf8ToCp437(headers.to_address));
  }
  lines.push_back(Utf8ToCp437("Betreff: " + headers.subject));
  if (headers.date_s != 0)
    lines.push_back("Datum: " + LocalDate(headers.date_s, DateForm::kTextCopy));
  if (!headers.message_id.empty()) {
    lines.push_back(Utf8ToCp437("Message-ID: <" + headers.message_id + ">"));
  }
  lines.emplace_back();
  lines.insert(lines.end(), mail.body_lines.begin(), mail.body_lines.end());
  return lines;
}

std::string TextCopyText(const DecodedMail& mail) {
  std::string text;
  for (const std::string& line : TextCopyLines(mail)) text += line + "\r\n";
  return text;
}

void WriteTextCopy(std::string_view dos_path, const DecodedMail& mail) {
  const std::string host = ResolveDosPath(dos_path);
  const size_t slash = host.rfind('/');
  RequireWritable("Textkopie " + std::string(dos_path),
                  slash == std::string::npos ? "."
                  : slash == 0               ? "/"
                                             : host.substr(0, slash));
  TextOutput output(dos_path, OutputMode::kReplace, Durability::kSynced,
                    FileAccess::kOwnerOnly);
  for (const std::string& line : TextCopyLines(mail)) output.WriteLine(line);
  output.Close();
}

}  // namespace qx::post
