// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/config.h"

#include <ini.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/host_file.h"
#include "platform/host_install.h"
#include "platform/xdg_dirs.h"
#include "post/mail/charset.h"
#include "post/post_error.h"

namespace qx::post {
namespace {

// Turns INI text into a PostConfig. LoadPostConfig returns plain defaults when the file is missing
// and otherwise passes its text to ParsePostConfig, which runs inih with NextLine as the reader
// and TakeValue as the handler. Both callbacks share one Parsing: NextLine advances the text and
// the line count, TakeValue fills the config, and Refuse records the first refusal under the
// current line. A non-zero result from inih then becomes a PostError, so a partly filled config
// never reaches the caller.
std::string Home() {
  const char* home = std::getenv("HOME");
  return home != nullptr ? home : "";
}

// Only a lone "~" or a leading "~/" is replaced; "~name/x" stays as written. With HOME=/home/u,
// "~/Mail" becomes "/home/u" plus "/Mail", since substr(1) keeps the slash.
std::string ExpandHome(const std::string& value) {
  if (value == "~") return Home();
  if (value.rfind("~/", 0) == 0) return Home() + value.substr(1);
  return value;
}

// One known key and the one field (exactly one of the four) it sets.
struct Key {
  std::string_view section;
  std::string_view name;
  std::string PostConfig::*top = nullptr;
  std::string ImapConfig::*imap = nullptr;
  std::string SmtpConfig::*smtp = nullptr;
  std::string IdentityConfig::*identity = nullptr;
  // True sends the value through ExpandHome before it is stored.
  bool path = false;
};

// Pointers left out at the end of a row stay null and path stays false, so a row for a later
// struct needs explicit nullptrs before its member. The two yes/no keys are missing here because
// they set enums, which TakeValue handles itself.
const Key kKeys[] = {
    {"", "drive", &PostConfig::drive, nullptr, nullptr, nullptr, true},
    {"local", "mailbox", &PostConfig::mailbox, nullptr, nullptr, nullptr, true},
    {"imap", "url", nullptr, &ImapConfig::url},
    {"imap", "folder", nullptr, &ImapConfig::folder},
    {"imap", "user", nullptr, &ImapConfig::user},
    {"imap", "password_command", nullptr, &ImapConfig::password_command},
    {"imap", "ca_file", nullptr, &ImapConfig::ca_file, nullptr, nullptr, true},
    {"smtp", "url", nullptr, nullptr, &SmtpConfig::url},
    {"smtp", "user", nullptr, nullptr, &SmtpConfig::user},
    {"smtp", "password_command", nullptr, nullptr,
     &SmtpConfig::password_command},
    {"smtp", "ca_file", nullptr, nullptr, &SmtpConfig::ca_file, nullptr, true},
    {"smtp", "sendmail", nullptr, nullptr, &SmtpConfig::sendmail, nullptr,
     true},
    {"identity", "address", nullptr, nullptr, nullptr,
     &IdentityConfig::address},
    {"identity", "name", nullptr, nullptr, nullptr, &IdentityConfig::name},
};

// A day: a check interval beyond that is a typing error.
constexpr uint64_t kMostCheckMinutes = 1440;

struct Parsing {
  std::string_view rest;  // text not yet handed to the parser
  int line = 0;           // number of the line handed over last
  PostConfig config;
  std::string error;  // the first refusal, code page 437
  // Compared with the line inih returns, to tell whether error belongs to that line.
  int error_line = 0;
};

// Hands the text to inih line by line (like fgets), counting lines, so a
// refusal names its own line.
char* NextLine(char* buffer, int size, void* stream) {
  Parsing& parsing = *static_cast<Parsing*>(stream);
  // A buffer under two bytes cannot hold a character and the terminator. Past this check length is
  // at least 1, which buffer[length - 1] below relies on.
  if (parsing.rest.empty() || size < 2) return nullptr;
  size_t end = parsing.rest.find('\n');
  size_t length = end == std::string_view::npos ? parsing.rest.size() : end + 1;
  // One byte stays free for the terminator. A longer line is handed over in pieces, the rest on
  // the next call.
  length = std::min(length, static_cast<size_t>(size - 1));
  parsing.rest.copy(buffer, length);
  buffer[length] = '\0';
  // Counts a line only once its end is handed over, be it a newline or the end of the text. This
  // must run before remove_prefix, which changes the size compared here.
  if (buffer[length - 1] == '\n' || length == parsing.rest.size())
    ++parsing.line;
  parsing.rest.remove_prefix(length);
  return buffer;
}

// Later refusals are dropped because inih also reports the first bad line, even if it reads on
// after it.
void Refuse(Parsing& parsing, const std::string& cause) {
  if (parsing.error.empty()) {
    parsing.error = cause;
    parsing.error_line = parsing.line;
  }
}

// Gives "[imap] url", or just "drive" for a key above the first section.
std::string Where(std::string_view section, std::string_view name) {
  return section.empty()
             ? std::string(name)
             : "[" + std::string(section) + "] " + std::string(name);
}

// "yes" or "no"; anything else is refused.
std::optional<bool> YesOrNo(Parsing& parsing, const std::string& where,
                            std::string_view value) {
  // The match is exact, so "Yes" or "true" is refused.
  if (value == "yes" || value == "no") return value == "yes";
  Refuse(parsing, where + ": yes oder no erwartet");
  return std::nullopt;
}

// A whole decimal number within lo..hi, or nothing.
std::optional<uint64_t> WholeNumber(std::string_view value, uint64_t lo,
                                    uint64_t hi) {
  uint64_t number = 0;
  auto [end, error] =
      std::from_chars(value.data(), value.data() + value.size(), number);
  if (error != std::errc() || end != value.data() + value.size() ||
      value.empty() || number < lo || number > hi)
    return std::nullopt;
  return number;
}

// "scheme://user:password@host/": a password in the URL's user part.
bool UrlHoldsPassword(std::string_view url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return false;
  const std::string_view rest = url.substr(scheme + 3);
  const std::string_view authority = rest.substr(0, rest.find('/'));
  const size_t at = authority.rfind('@');
  return at != std::string_view::npos &&
         authority.substr(0, at).find(':') != std::string_view::npos;
}

int TakeValue(void* user, const char* section, const char* name,
              const char* value) {
  Parsing& parsing = *static_cast<Parsing*>(user);
  const std::string_view section_text = section, name_text = name;
  const std::string where = Utf8ToCp437(Where(section_text, name_text));
  if (name_text == "password" || name_text == "pass" || name_text == "passwd" ||
      (name_text == "url" && UrlHoldsPassword(value))) {
    Refuse(parsing, where +
                        ": ein Passwort steht nie im Klartext in dieser Datei; "
                        "password_command (z. B. \"pass show mail\") oder "
                        "~/.netrc verwenden");
    return 0;
  }
  if (section_text == "imap" && name_text == "delete_after_fetch") {
    const std::optional<bool> yes = YesOrNo(parsing, where, value);
    if (yes)
      parsing.config.imap.after_fetch =
          *yes ? ServerCopy::kDelete : ServerCopy::kKeep;
    return yes ? 1 : 0;
  }
  if (section_text == "imap" && name_text == "max_mail_mb") {
    const std::optional<uint64_t> mb = WholeNumber(value, 1, 4096);
    if (mb)
      parsing.config.imap.max_mail_bytes = *mb << 20;
    else
      Refuse(parsing, where + ": eine ganze Zahl von 1 bis 4096 erwartet");
    return mb ? 1 : 0;
  }
  if (section_text == "imap" && name_text == "idle") {
    const std::optional<bool> yes = YesOrNo(parsing, where, value);
    if (yes)
      parsing.config.imap.new_mail =
          *yes ? NewMailWait::kIdle : NewMailWait::kChecks;
    return yes ? 1 : 0;
  }
  if (section_text == "imap" && name_text == "check_minutes") {
    const std::optional<uint64_t> minutes =
        WholeNumber(value, 0, kMostCheckMinutes);
    if (minutes)
      parsing.config.imap.check_minutes = static_cast<int>(*minutes);
    else
      Refuse(parsing, where + ": eine ganze Zahl von 0 bis " +
                          std::to_string(kMostCheckMinutes) + " erwartet");
    return minutes ? 1 : 0;
  }
  if (section_text == "imap" && name_text == "sent_folder") {
    const std::string_view folder = value;
    if (folder.empty()) {
      Refuse(parsing, where + ": ein Ordnername oder none erwartet");
      return 0;
    }
    ImapConfig& imap = parsing.config.imap;
    imap.sent = folder == "none" ? SentFolder::kNone : SentFolder::kNamed;
    imap.sent_folder = imap.sent == SentFolder::kNamed ? value : "";
    return 1;
  }
  if (section_text == "send" && name_text == "after_open") {
    const std::optional<bool> yes = YesOrNo(parsing, where, value);
    if (yes)
      parsing.config.after_open = *yes ? AfterOpen::kSend : AfterOpen::kKeep;
    return yes ? 1 : 0;
  }
  for (const Key& key : kKeys) {
    if (key.section != section_text || key.name != name_text) continue;
    std::string text = key.path ? ExpandHome(value) : std::string(value);
    PostConfig& c = parsing.config;
    if (key.top)
      c.*key.top = std::move(text);
    else if (key.imap)
      c.imap.*key.imap = std::move(text);
    else if (key.smtp)
      c.smtp.*key.smtp = std::move(text);
    else if (key.identity)
      c.identity.*key.identity = std::move(text);
    return 1;
  }
  Refuse(parsing, where + ": unbekannter Schl\x81ssel");
  return 0;
}

}  // namespace

std::string DefaultConfigPath() {
  return XdgBaseDir(XdgDir::kConfigHome).value_or("/.config") +
         "/quorax/post.conf";
}

PostConfig ParsePostConfig(const std::string& text, const std::string& path) {
  Parsing parsing;
  // Only a view of text, which stays valid because parsing ends before this function returns.
  parsing.rest = text;
  parsing.config.path = path;
  parsing.config.found = true;
  const int line = ini_parse_stream(NextLine, &parsing, TakeValue, &parsing);
  if (line != 0) {
    // inih reports the first bad line: a refused key, or a line it cannot read.
    const std::string cause =
        parsing.error_line == line ? parsing.error : "unlesbar";
    throw PostError("Konfiguration", Utf8ToCp437(path) + " Zeile " +
                                         std::to_string(line) + ": " + cause);
  }
  return parsing.config;
}

PostConfig LoadPostConfig(const std::string& path) {
  if (!HostFileExists(path)) {
    // found stays false here, which tells these defaults from an empty file that was read.
    PostConfig defaults;
    defaults.path = path;
    return defaults;
  }
  return ParsePostConfig(ReadHostFile(path), path);
}

}  // namespace qx::post
