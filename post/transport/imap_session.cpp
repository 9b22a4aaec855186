// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/transport/imap_session.h"

#include <glib.h>

#include <algorithm>
#include <optional>

#include "post/mail/charset.h"
#include "post/post_error.h"
#include "post/transport/transfer_failure.h"

namespace qx::post {
namespace {

// Replies of a command and a mail's bytes; beyond the bound the transfer
// fails, before the memory holds more.
size_t Receive(char* data, size_t size, size_t count, void* target) {
  auto& received = *static_cast<ImapReceived*>(target);
  const size_t bytes = size * count;
  if (received.bytes.size() + bytes > received.limit) {
    received.over = true;
    return 0;
  }
  received.bytes.append(data, bytes);
  return bytes;
}

// What the untagged replies of one of our own commands may take: far more
// than a listing window's.
constexpr uint64_t kRepliesBound = uint64_t{16} << 20;

// A URL's parts; `path` without its leading slash, unescaped.
struct UrlParts {
  std::string base;
  std::string path;
};

UrlParts SplitUrl(const std::string& url) {
  UrlParts parts{url, ""};
  CURLU* parsed = curl_url();
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char *scheme = nullptr, *host = nullptr, *port = nullptr, *path = nullptr;
    if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
      parts.base = std::string(scheme) + "://" + host;
      if (curl_url_get(parsed, CURLUPART_PORT, &port, 0) == CURLUE_OK)
        parts.base += std::string(":") + port;
    }
    if (curl_url_get(parsed, CURLUPART_PATH, &path, CURLU_URLDECODE) ==
            CURLUE_OK &&
        path != nullptr) {
      parts.path = path[0] == '/' ? path + 1 : path;
      while (!parts.path.empty() && parts.path.back() == '/')
        parts.path.pop_back();
    }
    curl_free(scheme);
    curl_free(host);
    curl_free(port);
    curl_free(path);
  }
  curl_url_cleanup(parsed);
  return parts;
}

// IMAP's modified UTF-7 for folder names (RFC 3501 5.1.3).
std::string MailboxName(const std::string& folder) {
  gchar* converted = g_convert(folder.c_str(), -1, "UTF-7-IMAP", "UTF-8",
                               nullptr, nullptr, nullptr);
  if (converted == nullptr) return folder;
  std::string name = converted;
  g_free(converted);
  return name;
}

std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

// A folder's name as LIST gives it, from modified UTF-7 to UTF-8.
std::string FolderName(const std::string& mailbox) {
  gchar* converted = g_convert(mailbox.c_str(), -1, "UTF-8", "UTF-7-IMAP",
                               nullptr, nullptr, nullptr);
  if (converted == nullptr) return mailbox;
  std::string name = converted;
  g_free(converted);
  return name;
}

std::string Escaped(CURL* curl, const std::string& text) {
  char* escaped =
      curl_easy_escape(curl, text.c_str(), static_cast<int>(text.size()));
  std::string result = escaped != nullptr ? escaped : text;
  curl_free(escaped);
  return result;
}

}  // namespace

std::string ConfiguredFolder(const ImapConfig& imap) {
  const UrlParts parts = SplitUrl(imap.url);
  return !imap.folder.empty()  ? imap.folder
         : !parts.path.empty() ? parts.path
                               : "INBOX";
}

std::string QuotedMailbox(const std::string& folder) {
  return Quoted(MailboxName(folder));
}

const std::vector<DialogueVerb>& ImapVerbs() {
  static const std::vector<DialogueVerb> verbs = {
      {"CAPABILITY", "Begr\x81\xE1ung"},
      {"STARTTLS", "TLS"},
      {"AUTHENTICATE", "Anmeldung"},
      {"LOGIN", "Anmeldung"},
      {"STATUS", "Ordner"},
      {"LIST", "Ordnerliste"},
      {"APPEND", "Ablegen"},
      {"SELECT", "Ordner"},
      {"EXAMINE", "Ordner"},
      {"SEARCH", "Suche"},
      {"FETCH", "Abholen"},
      {"STORE", "Markieren"},
      {"EXPUNGE", "L\x94schen"},
  };
  return verbs;
}

ImapSession::ImapSession(const ImapConfig& imap)
    : account_(AccountOf(imap)),
      transfer_(account_, ImapVerbs()),
      max_mail_bytes_(imap.max_mail_bytes) {
  base_url_ = SplitUrl(imap.url).base;
  UseFolder(ConfiguredFolder(imap));
  curl_easy_setopt(transfer_.handle(), CURLOPT_WRITEFUNCTION, &Receive);
  curl_easy_setopt(transfer_.handle(), CURLOPT_WRITEDATA, &received_);
}

void ImapSession::UseFolder(const std::string& folder) {
  folder_ = folder;
  mailbox_ = MailboxName(folder_);
  mailbox_in_url_ = Escaped(transfer_.handle(), mailbox_);
}

void ImapSession::Login() {
  if (logged_in_) return;
  credentials_ = ResolveCredentials(account_, transfer_.Server());
  transfer_.UseCredentials(credentials_);
  logged_in_ = true;
}

const Credentials& ImapSession::LoginCredentials() {
  Login();
  return credentials_;
}

std::string ImapSession::FolderUrl(uint64_t uidvalidity) const {
  std::string url = base_url_ + "/" + mailbox_in_url_;
  if (uidvalidity != 0) url += ";UIDVALIDITY=" + std::to_string(uidvalidity);
  return url;
}

std::string ImapSession::Command(const std::string& url,
                                 const std::string& command) {
  Login();
  CURL* curl = transfer_.handle();
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, command.c_str());
  received_ = {{}, kRepliesBound, false};
  try {
    transfer_.Perform();
  } catch (const TransferFailure&) {
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, nullptr);
    if (received_.over) {
      throw PostError(Server() + " " + Utf8ToCp437(folder_),
                      "Antwort l\x84nger als " +
                          std::to_string(kRepliesBound >> 20) +
                          " MB, abgelehnt");
    }
    throw;
  }
  curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, nullptr);
  return std::move(received_.bytes);
}

FolderStatus ImapSession::Status() {
  // Without a folder in the URL libcurl selects none first.
  const std::string replies =
      Command(base_url_ + "/",
              "STATUS " + Quoted(mailbox_) + " (MESSAGES UIDNEXT UIDVALIDITY)");
  std::optional<FolderStatus> status = ParseStatusReply(replies);
  if (!status) {
    throw PostError(Server() + " Ordner " + Utf8ToCp437(folder_),
                    "der Server nennt keine UIDVALIDITY");
  }
  return *status;
}

bool ImapSession::Holds(const std::string& message_id) {
  return !ParseSearchReply(
              Command(FolderUrl(0), "UID SEARCH HEADER Message-ID " +
                                        Quoted("<" + message_id + ">")))
              .empty();
}

std::optional<std::string> ImapSession::FindSentFolder() {
  const std::string url = base_url_ + "/";
  std::string replies;
  try {
    replies = Command(url, "LIST (SPECIAL-USE) \"\" \"*\"");
  } catch (const TransferFailure& failure) {
    if (failure.scope() == FailureScope::kServer) throw;
    // A server without the extension refuses the selection: every folder,
    // with its attributes.
    replies = Command(url, "LIST \"\" \"*\"");
  }
  const std::optional<std::string> mailbox = SentFolderOf(replies);
  if (!mailbox) return std::nullopt;
  return FolderName(*mailbox);
}

void ImapSession::Append(const std::string& folder, std::string_view message) {
  Login();
  CURL* curl = transfer_.handle();
  const std::string url = base_url_ + "/" + Escaped(curl, MailboxName(folder));
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, nullptr);
  received_ = {{}, kRepliesBound, false};
  transfer_.PerformUpload(message);
}

std::string ImapSession::Fetch(uint64_t uidvalidity, uint64_t uid) {
  return FetchSection(uidvalidity, uid, "");
}

std::string ImapSession::FetchSection(uint64_t uidvalidity, uint64_t uid,
                                      const std::string& section) {
  Login();
  CURL* curl = transfer_.handle();
  std::string url = FolderUrl(uidvalidity) + "/;UID=" + std::to_string(uid);
  if (!section.empty()) url += ";SECTION=" + section;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, nullptr);
  received_ = {{}, max_mail_bytes_, false};
  try {
    transfer_.Perform();
  } catch (const TransferFailure&) {
    if (!received_.over) throw;
    received_.bytes = std::string();
    throw PostError(Server() + " Abholen",
                    "Mail UID " + std::to_string(uid) + " l\x84nger als " +
                        std::to_string(max_mail_bytes_ >> 20) +
                        " MB ([imap] max_mail_mb), abgelehnt");
  }
  return std::move(received_.bytes);
}

void ImapSession::CommandInSets(const std::vector<uint64_t>& uids,
                                const std::string& before,
                                const std::string& after) {
  // Command lines stay short, however scattered the UIDs are.
  constexpr size_t kUidsPerCommand = 256;
  for (size_t at = 0; at < uids.size(); at += kUidsPerCommand) {
    const size_t end = std::min(uids.size(), at + kUidsPerCommand);
    const std::vector<uint64_t> part(uids.begin() + static_cast<long>(at),
                                     uids.begin() + static_cast<long>(end));
    Command(FolderUrl(0), before + UidSet(part) + after);
  }
}

void ImapSession::FlagDeleted(const std::vector<uint64_t>& uids) {
  CommandInSets(uids, "UID STORE ", " +FLAGS.SILENT (\\Deleted)");
}

void ImapSession::ExpungeUpTo(uint64_t last_uid) {
  Command(FolderUrl(0), "UID EXPUNGE 1:" + std::to_string(last_uid));
}

}  // namespace qx::post
