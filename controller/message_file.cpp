// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/message_file.h"

#include <cctype>

#include "common/blank_trim.h"
#include "common/text_reader.h"
#include "platform/dos_file.h"

namespace qx {

namespace {

// Writes message files for CrossPoint and finds the sender's address in a received mail. On the
// way out, MessageHeaderLines cleans both values with HeaderValue, and WriteMessageFile sends
// header and text through one TextOutput. On the way in, SenderAddress takes items from a
// TextReader and tests each with ContainsSenderWord. Nothing is kept between calls, but a reader
// passed in stays where the scan stopped.
bool ContainsSenderWord(std::string_view item) {
  std::string upper(item);
  for (char& ch : upper) {
    ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  }
  return upper.find("ABSENDER") != std::string::npos;
}

// A header value on one line: control characters (a lone CR from a mail
// among them) are dropped, so no text can start a header line of its own.
std::string HeaderValue(std::string_view text) {
  std::string value;
  for (const char ch : text) {
    // The cast keeps bytes from 128 up, such as CP437 umlauts, which a signed char would compare
    // as negative and drop.
    if (static_cast<unsigned char>(ch) >= 32) value += ch;
  }
  return value;
}

}  // namespace

std::string AutoexecPath(const Config& config, std::string_view name) {
  return config.crosspoint_dir + "Autoexec\\" + std::string(name);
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

std::string SenderAddress(std::string_view mail_path) {
  TextReader reader(mail_path);
  return SenderAddress(reader);
}

std::string SenderAddress(TextReader& reader) {
  std::string address;
  do {
    const std::string item = reader.ReadItem();
    // In a do-while, continue jumps to the AtEnd test, so skipping the last item still ends the
    // loop.
    if (!ContainsSenderWord(item)) continue;
    const size_t colon = item.find(':');
    address = TrimSpaces(colon == std::string::npos
                             ? std::string_view(item)
                             : std::string_view(item).substr(colon + 1));
    const size_t paren = address.find('(');
    // "Absender: a@b (Xy)" is "a@b (Xy)" after the colon and "a@b" after this cut.
    if (paren != std::string::npos) {
      address =
          std::string(TrimSpaces(std::string_view(address).substr(0, paren)));
      break;
    }
  } while (!reader.AtEnd());
  return address;
}

}  // namespace qx
