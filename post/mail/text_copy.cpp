// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/mail/text_copy.h"

#include <glib.h>

#include "platform/dos_file.h"
#include "platform/dos_path.h"
#include "post/mail/charset.h"
#include "post/write_access.h"

namespace qx::post {
namespace {

// "14.03.1998, 19:42" in local time.
std::string DateText(int64_t date_s) {
  GDateTime* date = g_date_time_new_from_unix_local(date_s);
  if (date == nullptr) return {};
  gchar* text = g_date_time_format(date, "%d.%m.%Y, %H:%M");
  std::string result = text != nullptr ? text : "";
  g_free(text);
  g_date_time_unref(date);
  return result;
}

}  // namespace

// Builds the header lines, an empty line and the body, all in code page 437. Sender, receiver,
// date and Message-ID are left out when unknown; the subject line is written even when empty.
std::vector<std::string> TextCopyLines(const DecodedMail& mail) {
  const MailHeaders& headers = mail.headers;
  std::vector<std::string> lines;
  if (!headers.from_address.empty()) {
    lines.push_back(Utf8ToCp437("Absender: " + headers.from_address + " (" +
                                headers.from_name + ")"));
  }
  // The receiver, as the mail program wrote it: the bare address of To:.
  if (!headers.to_address.empty()) {
    // \x84 is already the code page 437 byte for "ä", so only the address is converted; as UTF-8
    // input that byte would be invalid.
    lines.push_back("Empf\x84nger: " + Utf8ToCp437(headers.to_address));
  }
  lines.push_back(Utf8ToCp437("Betreff: " + headers.subject));
  if (headers.date_s != 0)
    lines.push_back("Datum: " + DateText(headers.date_s));
  if (!headers.message_id.empty()) {
    lines.push_back(Utf8ToCp437("Message-ID: <" + headers.message_id + ">"));
  }
  lines.emplace_back();
  // The body was converted when the mail was decoded and must not be converted again.
  lines.insert(lines.end(), mail.body_lines.begin(), mail.body_lines.end());
  return lines;
}

// The last line gets its CR LF too.
std::string TextCopyText(const DecodedMail& mail) {
  std::string text;
  for (const std::string& line : TextCopyLines(mail)) text += line + "\r\n";
  return text;
}

void WriteTextCopy(std::string_view dos_path, const DecodedMail& mail) {
  const std::string host = ResolveDosPath(dos_path);
  const size_t slash = host.rfind('/');
  // The folder is checked before the output is opened. "/a/b.txt" gives "/a", "/b.txt" gives "/"
  // rather than an empty name, and "b.txt" gives ".".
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
