// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/transport/smtp_sender.h"

#include "post/transport/credentials.h"

namespace qx::post {
namespace {

// Discards what libcurl would otherwise write to standard output. It must report the full size, as
// a smaller count makes libcurl abort the transfer.
size_t IgnoreOutput(char*, size_t size, size_t count, void*) {
  return size * count;
}

// libcurl's SMTP client has one recipient list per transfer; this one owns it.
class RecipientList {
 public:
  explicit RecipientList(const std::string& to) {
    // curl_slist_append copies the string, so the temporary may go.
    list_ = curl_slist_append(nullptr, ("<" + to + ">").c_str());
  }
  ~RecipientList() { curl_slist_free_all(list_); }
  curl_slist* get() const { return list_; }

 private:
  curl_slist* list_ = nullptr;
};

}  // namespace

const std::vector<DialogueVerb>& SmtpVerbs() {
  // "\x9A" stands alone because the "b" after it would be read as another hex digit.
  static const std::vector<DialogueVerb> verbs = {
      {"EHLO", "Begr\x81\xE1ung"},
      {"HELO", "Begr\x81\xE1ung"},
      {"STARTTLS", "TLS"},
      {"AUTH", "Anmeldung"},
      {"MAIL", "Absender"},
      {"RCPT", "Empf\x84nger"},
      {"DATA",
       "\x9A"
       "bertragung"},
      {"NOOP", "Probe"},
      {"QUIT", "Abschied"},
  };
  return verbs;
}

SmtpSender::SmtpSender(const SmtpConfig& smtp)
    : account_(AccountOf(smtp)), transfer_(account_, SmtpVerbs()) {
  curl_easy_setopt(transfer_.handle(), CURLOPT_WRITEFUNCTION, &IgnoreOutput);
}

// The flag is set only once the credentials are resolved; if that throws, the next call tries
// again.
void SmtpSender::Login() {
  if (logged_in_) return;
  transfer_.UseCredentials(ResolveCredentials(account_, transfer_.Server()));
  logged_in_ = true;
}

// Options stay on the handle from one transfer to the next, so each call sets its own and clears
// what it must not leave behind.
void SmtpSender::Send(const std::string& from, const std::string& to,
                      std::string_view message) {
  Login();
  CURL* curl = transfer_.handle();
  RecipientList recipients(to);
  const std::string mail_from = "<" + from + ">";
  // Takes back the NOOP that an earlier Probe left on the handle.
  curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, nullptr);
  curl_easy_setopt(curl, CURLOPT_MAIL_FROM, mail_from.c_str());
  curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients.get());
  try {
    transfer_.PerformUpload(message);
  } catch (...) {
    // libcurl keeps only the pointer to the list, which `recipients` frees on leaving this
    // function. It is therefore cleared on both ways out, or the handle would point to freed
    // memory.
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, nullptr);
    throw;
  }
  curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, nullptr);
}

// Without an upload and without recipients libcurl sends the custom command in place of a mail, so
// connection, TLS and login are tried and nothing is delivered.
void SmtpSender::Probe() {
  Login();
  CURL* curl = transfer_.handle();
  curl_easy_setopt(curl, CURLOPT_UPLOAD, 0L);
  curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, nullptr);
  curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "NOOP");
  transfer_.Perform();
}

}  // namespace qx::post
