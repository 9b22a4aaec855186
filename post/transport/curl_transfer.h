// SPDX-License-Identifier: GPL-3.0-or-later
// One libcurl easy handle for a mail server, with what every transfer of the
// post office shares: TLS always required and verified (a configured CA
// file for a self-hosted server; no option turns verification off), the
// login, time limits, and the one-line reason of a failed transfer: the
// server, the step of the dialogue (connection, TLS, login, a command) and
// the cause (the server's reply, else libcurl's). Reusing the handle reuses
// its connection.
#pragma once

#include <curl/curl.h>

#include <string>
#include <string_view>
#include <vector>

#include "post/transport/credentials.h"

namespace qx::post {

// A command word of a protocol and the step it starts, for messages: "AUTH"
// is "Anmeldung". A tagged protocol's commands are found after the tag and
// after IMAP's "UID" prefix.
struct DialogueVerb {
  const char* verb;
  const char* step;  // code page 437
};

class CurlTransfer {
 public:
  // `verbs` must outlive the transfer.
  CurlTransfer(const ServerAccount& account,
               const std::vector<DialogueVerb>& verbs);
  ~CurlTransfer();
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;

  // The server as messages name it: scheme, host and port of the URL.
  const std::string& Server() const { return server_; }

  // Sets the login for every later transfer.
  void UseCredentials(const Credentials& credentials);

  // The handle, for the options of one transfer.
  CURL* handle() { return curl_; }

  // Runs the transfer. A failure throws TransferFailure.
  void Perform();
  // Runs it as an upload of `bytes` (a mail handed to the server); the
  // transfers after it upload nothing again.
  void PerformUpload(std::string_view bytes);

  // The steps that went well in the last transfer: connected, TLS, login.
  bool Connected() const { return connected_; }
  bool Encrypted() const { return encrypted_; }
  bool LoggedIn() const { return logged_in_; }
  bool StartedTls() const { return started_tls_; }

 private:
  static int OnDialogue(CURL*, curl_infotype type, char* data, size_t size,
                        void* self);
  void Outgoing(std::string_view line);
  void Incoming(std::string_view line);

  CURL* curl_ = nullptr;
  std::string url_;
  std::string server_;
  std::string ca_file_;
  const std::vector<DialogueVerb>& verbs_;
  std::string step_;
  std::string reply_;
  char error_[CURL_ERROR_SIZE] = {};
  bool connected_ = false;
  bool encrypted_ = false;
  bool logged_in_ = false;
  bool started_tls_ = false;
  bool in_login_ = false;
  bool login_step_ = false;  // the step of the last command is the login
  bool leaving_ = false;     // QUIT or LOGOUT sent in this transfer
};

}  // namespace qx::post
