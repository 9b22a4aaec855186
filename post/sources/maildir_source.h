// SPDX-License-Identifier: GPL-3.0-or-later
// A Maildir (as fetchmail, mbsync or a local delivery agent fill it): the
// messages in new/ and cur/, in the order of their file names, which start
// with the delivery time. Messages stay where they are; nothing is marked.
#pragma once

#include "post/sources/mail_source.h"

namespace qx::post {

class MaildirSource : public MailSource {
 public:
  // A message file larger than `max_mail_bytes` is handed on as its header
  // only (UnloadedMail), never read whole.
  explicit MaildirSource(std::string host_dir,
                         uint64_t max_mail_bytes = UINT64_MAX)
      : dir_(std::move(host_dir)), max_mail_bytes_(max_mail_bytes) {}
  std::string Name() const override { return dir_; }
  void Fetch(const MailTaker& take) override;

  // True for a directory with a new/ or cur/ subdirectory.
  static bool IsMaildir(const std::string& host_dir);

 private:
  std::string dir_;
  uint64_t max_mail_bytes_;
};

}  // namespace qx::post
