// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/transport/curl_transfer.h"

#include <glib.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string_view>

#include "post/mail/charset.h"
#include "post/mail/mail_headers.h"
#include "post/transport/transfer_failure.h"

namespace qx::post {
namespace {

// Drives one libcurl handle through mail transfers and turns a failure into an exception that
// names server, step and cause. While a transfer runs, libcurl reports its dialogue line by line
// to a callback. Sent commands set the current step and clear the last reply, and received lines
// replace that reply and settle whether the login went well. When libcurl returns an error,
// Perform combines its code with this recorded state to choose the step, the wording and the scope
// of the failure. Login and other options must be set on the handle before the transfer they are
// meant for.
constexpr long kConnectSeconds = 30;
// A server that sends nothing for this long counts as gone.
constexpr long kStallSeconds = 60;
constexpr size_t kReplyLength = 160;

struct Upload {
  std::string_view rest;
};

// libcurl calls this repeatedly until it returns 0, which marks the end of the upload. The view
// shrinks by what was copied, so each call goes on where the last one stopped.
size_t ReadUpload(char* buffer, size_t size, size_t count, void* data) {
  Upload& upload = *static_cast<Upload*>(data);
  const size_t length = std::min(size * count, upload.rest.size());
  std::memcpy(buffer, upload.rest.data(), length);
  upload.rest.remove_prefix(length);
  return length;
}

// curl_global_init is not thread-safe in every libcurl build, and curl_easy_init would otherwise
// call it implicitly; call_once makes the first transfer do it exactly once.
void EnsureCurl() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// scheme://host:port of a URL, without any user or password in it.
std::string ServerOf(const std::string& url) {
  CURLU* parsed = curl_url();
  std::string server = url;
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char *scheme = nullptr, *host = nullptr, *port = nullptr;
    if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
      server = std::string(scheme) + "://" + host;
      if (curl_url_get(parsed, CURLUPART_PORT, &port, 0) == CURLUE_OK)
        server += std::string(":") + port;
    }
    curl_free(scheme);
    curl_free(host);
    curl_free(port);
  }
  curl_url_cleanup(parsed);
  return Utf8ToCp437(server);
}

// Counts words from 0: in "A003 UID FETCH 7" index 0 is "A003" and index 2 is "FETCH". A line with
// too few words gives an empty view, which SameWord matches with no command word.
std::string_view Token(std::string_view line, int index) {
  for (int i = 0;; ++i) {
    const size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) return {};
    line.remove_prefix(start);
    const size_t end = std::min(line.find_first_of(" \r\n"), line.size());
    if (i == index) return line.substr(0, end);
    line.remove_prefix(end);
  }
}

// The lengths are compared first, so "NOOP" is not taken for "NO"; they also bound the comparison,
// as the view has no terminating NUL.
bool SameWord(std::string_view a, const char* b) {
  return a.size() == std::char_traits<char>::length(b) &&
         g_ascii_strncasecmp(a.data(), b, a.size()) == 0;
}

// A server's "no": an SMTP 4xx or 5xx reply, an IMAP NO or BAD.
bool IsRefusal(std::string_view reply) {
  if (reply.size() >= 3 && (reply[0] == '4' || reply[0] == '5') &&
      g_ascii_isdigit(reply[1])) {
    return true;
  }
  const std::string_view status = Token(reply, 1);
  return SameWord(status, "NO") || SameWord(status, "BAD");
}

// A reply can be neither acceptance nor refusal: SMTP's "334" only asks for the next part of a
// login, so the login stays open.
bool IsAcceptance(std::string_view reply) {
  return (reply.size() >= 3 && reply[0] == '2' && g_ascii_isdigit(reply[1])) ||
         SameWord(Token(reply, 1), "OK");
}

bool IsTlsFailure(CURLcode code) {
  switch (code) {
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_USE_SSL_FAILED:
      return true;
    default:
      return false;
  }
}

// A bad URL or an unknown scheme belongs here too, since no connection comes of either.
bool IsConnectFailure(CURLcode code) {
  return code == CURLE_COULDNT_CONNECT || code == CURLE_COULDNT_RESOLVE_HOST ||
         code == CURLE_URL_MALFORMAT || code == CURLE_UNSUPPORTED_PROTOCOL;
}

// What went wrong, in German; libcurl's own detail follows it.
std::string Describe(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
      return "Rechnername unbekannt";
    case CURLE_COULDNT_CONNECT:
      return "keine Verbindung";
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
      return "URL unbrauchbar";
    case CURLE_OPERATION_TIMEDOUT:
      return "keine Antwort mehr";
    case CURLE_PEER_FAILED_VERIFICATION:
      return "Zertifikat nicht best\x84tigt";
    case CURLE_SSL_CACERT_BADFILE:
      return "CA-Datei unlesbar";
    case CURLE_USE_SSL_FAILED:
      return "der Server bietet kein TLS an";
    case CURLE_LOGIN_DENIED:
      return "Anmeldung abgelehnt";
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
      return "Verbindung abgebrochen";
    default:
      // Catches the TLS codes that have no wording of their own above.
      if (IsTlsFailure(code)) return "TLS gescheitert";
      return "gescheitert";
  }
}

}  // namespace

// The handle keeps pointers to error_ and to this object, so the object must stay at its address;
// that is why it cannot be copied. The strings are copied by libcurl.
CurlTransfer::CurlTransfer(const ServerAccount& account,
                           const std::vector<DialogueVerb>& verbs)
    : url_(account.url),
      server_(ServerOf(account.url)),
      ca_file_(account.ca_file),
      verbs_(verbs) {
  EnsureCurl();
  curl_ = curl_easy_init();
  curl_easy_setopt(curl_, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, error_);
  // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
  curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
  // Less than one byte per second over the whole stall time ends the transfer with
  // CURLE_OPERATION_TIMEDOUT.
  curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
  // TLS for every connection: implicit for smtps:// and imaps://, STARTTLS
  // (and nothing without it) for smtp:// and imap://. Always verified.
  curl_easy_setopt(curl_, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
  curl_easy_setopt(curl_, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl_, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!ca_file_.empty())
    curl_easy_setopt(curl_, CURLOPT_CAINFO, ca_file_.c_str());
  // ~/.netrc stays out of play until UseCredentials selects it.
  curl_easy_setopt(curl_, CURLOPT_NETRC, static_cast<long>(CURL_NETRC_IGNORED));
  // The dialogue goes to OnDialogue only (verbose output is never printed):
  // it keeps the step a command starts and the server's last reply line,
  // never a line the client sent, so no login ever leaves this object.
  curl_easy_setopt(curl_, CURLOPT_DEBUGFUNCTION, &CurlTransfer::OnDialogue);
  curl_easy_setopt(curl_, CURLOPT_DEBUGDATA, this);
  // Without verbose mode libcurl never calls the debug function, and step, reply and the status
  // flags would stay unset.
  curl_easy_setopt(curl_, CURLOPT_VERBOSE, 1L);
}

CurlTransfer::~CurlTransfer() { curl_easy_cleanup(curl_); }

void CurlTransfer::UseCredentials(const Credentials& credentials) {
  switch (credentials.source) {
    case PasswordSource::kCommand:
    case PasswordSource::kTerminal:
      curl_easy_setopt(curl_, CURLOPT_USERNAME, credentials.user.c_str());
      curl_easy_setopt(curl_, CURLOPT_PASSWORD, credentials.password.c_str());
      break;
    case PasswordSource::kNetrc:
      // Login and password both from the host's entry: libcurl (7.88) does
      // not take the password from it when a user name is set as well.
      curl_easy_setopt(curl_, CURLOPT_NETRC,
                       static_cast<long>(CURL_NETRC_OPTIONAL));
      curl_easy_setopt(curl_, CURLOPT_NETRC_FILE,
                       credentials.netrc_path.c_str());
      break;
    case PasswordSource::kNone:
      break;
  }
}

// The data has no terminating NUL, hence the view with its size. libcurl requires the return value
// 0.
int CurlTransfer::OnDialogue(CURL*, curl_infotype type, char* data, size_t size,
                             void* self) {
  auto* transfer = static_cast<CurlTransfer*>(self);
  const std::string_view text(data, size);
  if (type == CURLINFO_HEADER_OUT) transfer->Outgoing(text);
  if (type == CURLINFO_HEADER_IN) transfer->Incoming(text);
  // libcurl has no separate event for a finished handshake here, so encrypted_ depends on this
  // phrase in its informational text.
  if (type == CURLINFO_TEXT &&
      text.find("SSL connection using") != std::string_view::npos) {
    transfer->encrypted_ = true;
  }
  return 0;
}

void CurlTransfer::Outgoing(std::string_view line) {
  // libcurl says goodbye when it closes a connection, also right after a
  // failure: that failure stays the step and reply to report.
  if (leaving_) return;
  for (const char* goodbye : {"QUIT", "LOGOUT"}) {
    if (SameWord(Token(line, 0), goodbye) ||
        SameWord(Token(line, 1), goodbye)) {
      leaving_ = true;
      return;
    }
  }
  // The verb, after a tag, after IMAP's "UID" prefix.
  for (int index : {0, 1, 2}) {
    const std::string_view word = Token(line, index);
    for (const DialogueVerb& verb : verbs_) {
      if (!SameWord(word, verb.verb)) continue;
      step_ = verb.step;
      // An earlier command's reply must not be reported as the cause when this one fails
      // unanswered.
      reply_.clear();
      if (SameWord(word, "STARTTLS")) started_tls_ = true;
      // in_login_ ends with the server's verdict, while login_step_ lasts until the next command
      // from the table. Perform needs the second one after a refusal has already ended the first.
      in_login_ = SameWord(word, "AUTH") || SameWord(word, "LOGIN") ||
                  SameWord(word, "AUTHENTICATE");
      login_step_ = in_login_;
      return;
    }
  }
}

void CurlTransfer::Incoming(std::string_view line) {
  connected_ = true;
  // The answer to the goodbye, such as SMTP's "221", would otherwise replace the reply that
  // explains the failure.
  if (leaving_) return;
  reply_ = CleanHeaderText(std::string(line.substr(0, kReplyLength)).c_str());
  if (!in_login_) return;
  if (IsAcceptance(reply_)) {
    logged_in_ = true;
    in_login_ = false;
  } else if (IsRefusal(reply_)) {
    in_login_ = false;
  }
}

void CurlTransfer::Perform() {
  // A failure before the first known command is reported as one of the connection. logged_in_ is
  // not reset, because a reused connection sends no new login.
  step_ = "Verbindung";
  reply_.clear();
  leaving_ = false;
  login_step_ = false;
  error_[0] = '\0';
  const CURLcode code = curl_easy_perform(curl_);
  if (code == CURLE_OK) return;

  std::string step = step_;
  FailureScope scope = FailureScope::kMessage;
  // libcurl's IMAP says the same of a folder it cannot select, after a
  // login that went well.
  const bool login_denied =
      code == CURLE_LOGIN_DENIED && (login_step_ || !logged_in_);
  if (IsConnectFailure(code)) {
    step = "Verbindung";
    scope = FailureScope::kServer;
  } else if (IsTlsFailure(code)) {
    step = "TLS";
    scope = FailureScope::kServer;
  } else if (login_denied) {
    step = "Anmeldung";
    // A timeout counts against the server only if no line has ever come from it on this object; a
    // later one keeps the scope kMessage.
    scope = FailureScope::kServer;
  } else if (code == CURLE_OPERATION_TIMEDOUT && !connected_) {
    scope = FailureScope::kServer;
  }
  std::string cause;
  // The server's own words are preferred. A last reply that was no refusal, such as "220 ready"
  // before a failed handshake, explains nothing, so libcurl's error is used.
  if (IsRefusal(reply_)) {
    cause = (login_denied ? "Anmeldung abgelehnt: " : "abgelehnt: ") +
            Utf8ToCp437(reply_);
  } else {
    cause = Describe(code);
    const std::string detail =
        error_[0] != '\0' ? error_ : curl_easy_strerror(code);
    cause += " (" + Utf8ToCp437(CleanHeaderText(detail.c_str())) + ")";
  }
  throw TransferFailure(server_ + " " + step, cause, scope);
}

// The handle points to a local Upload, which holds only a view of the bytes; both need to last
// just until Perform returns. Upload mode is switched off on both ways out, or the next transfer
// on this handle would call ReadUpload with a dead pointer.
void CurlTransfer::PerformUpload(std::string_view bytes) {
  Upload upload{bytes};
  curl_easy_setopt(curl_, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(curl_, CURLOPT_READFUNCTION, &ReadUpload);
  curl_easy_setopt(curl_, CURLOPT_READDATA, &upload);
  // Announces the size beforehand; IMAP's APPEND has to state it before the first byte of the
  // mail.
  curl_easy_setopt(curl_, CURLOPT_INFILESIZE_LARGE,
                   static_cast<curl_off_t>(bytes.size()));
  try {
    Perform();
  } catch (...) {
    curl_easy_setopt(curl_, CURLOPT_UPLOAD, 0L);
    throw;
  }
  curl_easy_setopt(curl_, CURLOPT_UPLOAD, 0L);
}

}  // namespace qx::post
