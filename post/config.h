// SPDX-License-Identifier: GPL-3.0-or-later
// The post office's own configuration, ${XDG_CONFIG_HOME:-~/.config}/quorax/
// post.conf, an INI file. Every key is optional; without the file the post
// office serves the local mailbox. Passwords are never kept in it.
#pragma once

#include <cstdint>
#include <string>

namespace qx::post {

// What happens to a mail on the server once it is kept in the store.
enum class ServerCopy {
  kKeep,    // left as it was (the default)
  kDelete,  // flagged \Deleted and expunged ("delete_after_fetch = yes")
};

// How the screen learns of new mail in the IMAP folder.
enum class NewMailWait {
  kIdle,    // IDLE where the server offers it, else checks ("idle = yes")
  kChecks,  // a check every check_minutes only ("idle = no")
};

// The account's folder for the replies sent: each reply is copied there, and
// fetch reads the replies there, which other drives of the account sent.
enum class SentFolder {
  kFind,   // the folder the server marks \Sent (the default)
  kNamed,  // "sent_folder = NAME"
  kNone,   // "sent_folder = none": no copies, nothing fetched from there
};

struct ImapConfig {
  std::string url;     // imaps://host/ or imap://host/ (STARTTLS)
  std::string folder;  // default: the URL's path, else INBOX
  SentFolder sent = SentFolder::kFind;
  std::string sent_folder;  // UTF-8, for SentFolder::kNamed
  std::string user;
  std::string password_command;  // prints the password, e.g. "pass show mail"
  std::string ca_file;           // for a self-hosted server's certificate
  ServerCopy after_fetch = ServerCopy::kKeep;
  // A mail larger than this is kept as its header only, and a server that
  // sends more for one mail is refused ("max_mail_mb", whole megabytes).
  uint64_t max_mail_bytes = uint64_t{64} << 20;
  NewMailWait new_mail = NewMailWait::kIdle;
  // Minutes between two checks of the screen where it cannot wait with IDLE;
  // 0: none.
  int check_minutes = 5;
};

struct SmtpConfig {
  std::string url;  // smtps://host:465/ or smtp://host:587/
  std::string user;
  std::string password_command;
  std::string ca_file;
  std::string sendmail;  // a local sendmail program instead of SMTP
};

struct IdentityConfig {
  std::string address;
  std::string name;
};

// What `qxpost open` and the screen do with the replies QUORAX leaves.
enum class AfterOpen {
  kSend,  // sent at once (the default)
  kKeep,  // left waiting for "qxpost send" ("[send] after_open = no")
};

struct PostConfig {
  std::string path;     // the file read, or where it would be
  bool found = false;   // false: no file, every value is a default
  std::string drive;    // host directory of drive C (top-level "drive")
  std::string mailbox;  // [local] mailbox: a Maildir or mbox path
  ImapConfig imap;
  SmtpConfig smtp;
  IdentityConfig identity;
  AfterOpen after_open = AfterOpen::kSend;
};

// ${XDG_CONFIG_HOME:-~/.config}/quorax/post.conf
std::string DefaultConfigPath();

// Reads the file at `path`; a missing file gives the defaults. Values are
// UTF-8, a leading "~/" in a path value is the home directory. An unknown
// section or key, a malformed line, and a "password" key stop with a
// PostError naming the file and line.
PostConfig LoadPostConfig(const std::string& path);

// Reads INI text as if it came from `path` (for tests).
PostConfig ParsePostConfig(const std::string& text, const std::string& path);

}  // namespace qx::post
