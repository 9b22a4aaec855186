// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/imap_session.h"

#include <glib.h>

#include "post/charset.h"
#include "post/post_error.h"

namespace qx::post {
namespace {

// Runs IMAP commands over one libcurl handle and returns what the server answered. The constructor
// splits the URL and keeps the folder in three spellings: UTF-8 for messages, modified UTF-7 for
// commands, percent-escaped for URLs. Public operations mostly go through Command(), which logs
// in, empties received_, performs the transfer and moves out the replies this callback gathered
// piece by piece; Fetch() leaves the command to libcurl and names the mail in the URL. The
// UIDVALIDITY from Status() belongs in the later calls, so that a renumbered folder fails the
// transfer instead of yielding other mails.
size_t Receive(char* data, size_t size, size_t count, void* received) {
  static_cast<std::string*>(received)->append(data, size * count);
  // libcurl aborts the transfer when the callback reports any other count than it was given.
  return size * count;
}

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
      // Without flags this fails when the URL names no port; the base then has none either and
      // libcurl takes the scheme's default.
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
    // Parts that were not read are still null, which curl_free accepts.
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
  // A name that cannot be converted, such as invalid UTF-8, is used as it stands. Otherwise
  // "Entwürfe" becomes "Entw&APw-rfe".
  if (converted == nullptr) return folder;
  std::string name = converted;
  g_free(converted);
  return name;
}

// An IMAP quoted string: the name a"b becomes "a\"b", so a quote or backslash in it does not end
// the string early.
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

// Makes the mailbox name one piece of a URL: ';' becomes %3B, so it cannot be taken for the start
// of ";UIDVALIDITY=". If escaping fails the text is used unchanged.
std::string Escaped(CURL* curl, const std::string& text) {
  char* escaped =
      curl_easy_escape(curl, text.c_str(), static_cast<int>(text.size()));
  std::string result = escaped != nullptr ? escaped : text;
  curl_free(escaped);
  return result;
}

}  // namespace

const std::vector<DialogueVerb>& ImapVerbs() {
  // A \x escape runs on over every following hex digit. It ends properly here because 'u' and 's'
  // are none; before a letter from a to f the literal has to be split.
  static const std::vector<DialogueVerb> verbs = {
      {"CAPABILITY", "Begr\x81\xE1ung"},
      {"STARTTLS", "TLS"},
      {"AUTHENTICATE", "Anmeldung"},
      {"LOGIN", "Anmeldung"},
      {"STATUS", "Ordner"},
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
    : account_(AccountOf(imap)), transfer_(account_, ImapVerbs()) {
  // An explicitly configured folder wins over the URL's path, and INBOX serves when both are
  // empty.
  const UrlParts parts = SplitUrl(imap.url);
  base_url_ = parts.base;
  folder_ = !imap.folder.empty()  ? imap.folder
            : !parts.path.empty() ? parts.path
                                  : "INBOX";
  mailbox_ = MailboxName(folder_);
  mailbox_in_url_ = Escaped(transfer_.handle(), mailbox_);
  curl_easy_setopt(transfer_.handle(), CURLOPT_WRITEFUNCTION, &Receive);
  // libcurl keeps this address, so the session must stay where it is in memory as long as the
  // handle is used.
  curl_easy_setopt(transfer_.handle(), CURLOPT_WRITEDATA, &received_);
}

// Command() and Fetch() call this before each transfer, but credentials are resolved once. The
// flag is set last: if resolving throws, the next call tries again.
void ImapSession::Login() {
  if (logged_in_) return;
  transfer_.UseCredentials(ResolveCredentials(account_, transfer_.Server()));
  logged_in_ = true;
}

// With 7 the URL ends in ";UIDVALIDITY=7", and libcurl fails the transfer if the selected folder
// reports another value. 0 leaves the check out.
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
  // The callback only appends, so text left by an earlier transfer, also a failed one, would mix
  // with the new replies.
  received_.clear();
  transfer_.Perform();
  // The handle keeps its options between transfers; this one must not carry over to a transfer
  // that relies on libcurl's own command.
  curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, nullptr);
  return std::move(received_);
}

// The folder travels in the command, quoted, and not in the URL, hence mailbox_ and not its
// percent-escaped form.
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

std::vector<uint64_t> ImapSession::UidsAbove(uint64_t uidvalidity,
                                             uint64_t last_uid) {
  // "n:*" holds the highest UID even when it is below n.
  std::vector<uint64_t> uids = ParseSearchReply(
      Command(FolderUrl(uidvalidity),
              "UID SEARCH UID " + std::to_string(last_uid + 1) + ":*"));
  // With last_uid 41 the command asks for "42:*"; if 41 is the highest UID the server still
  // returns it, and it is dropped here.
  std::erase_if(uids, [&](uint64_t uid) { return uid <= last_uid; });
  return uids;
}

std::vector<uint64_t> ImapSession::Unseen(uint64_t uidvalidity,
                                          const std::vector<uint64_t>& uids) {
  // IMAP has no empty UID set, so nothing is sent for an empty list.
  if (uids.empty()) return {};
  return ParseSearchReply(
      Command(FolderUrl(uidvalidity), "UID SEARCH UNSEEN UID " + UidSet(uids)));
}

std::string ImapSession::Fetch(uint64_t uidvalidity, uint64_t uid) {
  Login();
  CURL* curl = transfer_.handle();
  const std::string url =
      FolderUrl(uidvalidity) + "/;UID=" + std::to_string(uid);
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  // A Command() whose transfer threw did not get to reset this. With it unset, libcurl forms the
  // FETCH from the URL's ";UID=" and delivers the mail itself through the callback.
  curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, nullptr);
  received_.clear();
  transfer_.Perform();
  return std::move(received_);
}

// FolderUrl(0) does not check UIDVALIDITY, so the UIDs must come from the folder's present
// numbering. ".SILENT" spares the server's report of the new flags, which nobody reads here.
void ImapSession::MarkUnseen(const std::vector<uint64_t>& uids) {
  if (uids.empty()) return;
  Command(FolderUrl(0),
          "UID STORE " + UidSet(uids) + " -FLAGS.SILENT (\\Seen)");
}

void ImapSession::FlagDeleted(const std::vector<uint64_t>& uids) {
  if (uids.empty()) return;
  Command(FolderUrl(0),
          "UID STORE " + UidSet(uids) + " +FLAGS.SILENT (\\Deleted)");
}

// The range starts at 1: a mail in it that another client flagged \Deleted goes too, while one
// above `last_uid` stays. UID EXPUNGE needs a server with the UIDPLUS extension.
void ImapSession::ExpungeUpTo(uint64_t last_uid) {
  Command(FolderUrl(0), "UID EXPUNGE 1:" + std::to_string(last_uid));
}

}  // namespace qx::post
