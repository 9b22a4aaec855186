// SPDX-License-Identifier: GPL-3.0-or-later
// A Maildir (as fetchmail, mbsync or a local delivery agent fill it): the
// messages in new/ and cur/, in the order of their file names, which start
// with the delivery time. Messages stay where they are; nothing is marked.
#pragma once

#include "post/sources/mail_source.h"

namespace qx::post {

class MaildirSource : public MailSource {
 public:
  explicit MaildirSource(std::string host_dir) : dir_(std::move(host_dir)) {}
  std::string Name() const override { return dir_; }
  void Fetch(const MailTaker& take) override;

  // True for a directory with a new/ or cur/ subdirectory.
  static bool IsMaildir(const std::string& host_dir);

 private:
  std::string dir_;
};

}  // namespace qx::post
