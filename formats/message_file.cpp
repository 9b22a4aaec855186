// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/message_file.h"

#include "common/number_text.h"
#include "common/text_lines.h"

namespace qx {

namespace {

// Builds, names, writes and parses the message files that carry a recipient, a subject and a text.
// WriteMessageFile puts the four lines of MessageHeaderLines before the text, and ParseMessageFile
// takes the same layout apart again and sorts the recipient with KindOf. Reply names go both ways
// as well, from number to name and back, and the way back ignores letter case. The labels end at
// the colon, so a header line without the blank that the writer adds is still recognised.
constexpr std::string_view kRecipientLabel = "Empfaenger:";
constexpr std::string_view kSubjectLabel = "Betreff:";
constexpr std::string_view kReplyPrefix = "chess";

char LowerAscii(char ch) {
  return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

// Compares ASCII letters without regard to their case.
bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         SameNoCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         SameNoCase(text.substr(text.size() - suffix.size()), suffix);
}

// A header value on one line: control characters (a lone CR from a mail
// among them) are dropped, so no text can start a header line of its own.
std::string HeaderValue(std::string_view text) {
  std::string value;
  for (const char ch : text) {
    // Where char is signed, code page 437 letters from 128 up are negative; without the cast they
    // would be dropped as control characters.
    if (static_cast<unsigned char>(ch) >= 32) value += ch;
  }
  return value;
}

Recipient KindOf(const std::string& recipient) {
  if (recipient.empty()) return Recipient::kMissing;
  const size_t at = recipient.rfind('@');
  // Whatever is not empty and fails this test counts as a board, so "@b" and "a@" do too.
  const bool address =
      recipient[0] != '/' && at != std::string::npos && at > 0 &&
      at + 1 < recipient.size() &&
      recipient.find_first_of(" \t,;<>()\"/") == std::string::npos;
  return address ? Recipient::kMailAddress : Recipient::kBoard;
}

}  // namespace

std::string AutoexecPath(const Config& config, std::string_view name) {
  return config.crosspoint_dir + "Autoexec\\" + std::string(name);
}

std::string ReplyFileName(int number) {
  return std::string(kReplyPrefix) + NumberTrimmed(number) +
         std::string(kMessageFileSuffix);
}

int ReplyNumberOfName(std::string_view name) {
  // The "<=" demands at least one character between prefix and suffix, which digits[0] below
  // relies on: "chess.msd" has just 5 + 4 characters and gives 0.
  if (name.size() <= kReplyPrefix.size() + kMessageFileSuffix.size() ||
      !StartsWithNoCase(name, kReplyPrefix) ||
      !EndsWithNoCase(name, kMessageFileSuffix))
    return 0;
  const std::string_view digits =
      name.substr(kReplyPrefix.size(), name.size() - kReplyPrefix.size() -
                                           kMessageFileSuffix.size());
  // Nine digits reach 999999999 at most, which a 32-bit int holds. A leading zero is refused, so
  // "chess01.msd" gives 0 and not 1.
  if (digits.size() > 9 || digits[0] == '0') return 0;
  int number = 0;
  for (const char ch : digits) {
    if (ch < '0' || ch > '9') return 0;
    number = number * 10 + (ch - '0');
  }
  return number;
}

bool IsMessageFileName(std::string_view name) {
  return name.size() > kMessageFileSuffix.size() && name[0] != '.' &&
         EndsWithNoCase(name, kMessageFileSuffix);
}

std::vector<std::string> MessageHeaderLines(const std::string& recipient,
                                            const std::string& subject) {
  return {"Empfaenger: " + HeaderValue(recipient),
          "Betreff: " + HeaderValue(subject), "", ""};
}

bool WriteMessageFile(std::string_view dos_path, const std::string& recipient,
                      const std::string& subject,
                      const std::vector<std::string>& text_lines,
                      OutputMode mode) {
  TextOutput out(dos_path, mode);
  for (const std::string& line : MessageHeaderLines(recipient, subject)) {
    out.WriteLine(line);
  }
  for (const std::string& line : text_lines) out.WriteLine(line);
  return out.Close();
}

MessageFile ParseMessageFile(std::string_view bytes) {
  MessageFile file;
  const std::vector<std::string> lines = SplitTextLines(bytes);
  if (lines.size() < 2 || !StartsWithNoCase(lines[0], kRecipientLabel) ||
      !StartsWithNoCase(lines[1], kSubjectLabel)) {
    // A rejected file keeps its defaults: not readable, empty texts and kMissing.
    return file;
  }
  file.readable = true;
  file.recipient =
      TrimBlanks(std::string_view(lines[0]).substr(kRecipientLabel.size()));
  std::string_view subject =
      std::string_view(lines[1]).substr(kSubjectLabel.size());
  // Only the one blank that belongs to the label goes; further blanks are part of the subject.
  if (!subject.empty() && subject[0] == ' ') subject.remove_prefix(1);
  file.subject = std::string(subject);
  // Without this check, begin() + 4 would lie past the end of a file of two or three lines.
  if (lines.size() > 4) file.text.assign(lines.begin() + 4, lines.end());
  file.kind = KindOf(file.recipient);
  return file;
}

}  // namespace qx
