// SPDX-License-Identifier: GPL-3.0-or-later
// A Maildir (as fetchmail, mbsync or a local delivery agent fill it): the
// messages in new/ and cur/, in the order of their file names, which start
// with the delivery time. Messages stay where they are; nothing is marked.
#pragma once

#include <string>

#include "post/sources/local_source.h"
#include "post/sources/mail_source.h"

namespace qx::post {

class MaildirSource : public MailSource {
 public:
  MaildirSource(std::string host_dir, LocalReading reading)
      : dir_(std::move(host_dir)), reading_(std::move(reading)) {}
  std::string Name() const override { return dir_; }
  void Fetch(const MailTaker& take) override;
  size_t Skipped() const override { return skipped_; }

  // True for a directory with a new/ or cur/ subdirectory.
  static bool IsMaildir(const std::string& host_dir);

 private:
  std::string dir_;
  LocalReading reading_;
  size_t skipped_ = 0;
};

// What names a Maildir's message wherever it moves within its Maildir
// (new/ to cur/, flags added to its name): the Maildir's path and the
// file name up to its flags (":2,..."). Empty for a path not in new/ or cur/.
std::string MaildirMessageKey(const std::string& message_path);

// The message file of a Maildir message that was at `message_path`: there,
// or moved within its Maildir; empty when it is gone.
std::string FindMaildirMessage(const std::string& message_path);

}  // namespace qx::post
