// SPDX-License-Identifier: GPL-3.0-or-later
// An mbox file: the messages between its "From " lines, split by GMime's
// mbox parser. The file is only read.
#pragma once

#include "post/sources/mail_source.h"

namespace qx::post {

class MboxSource : public MailSource {
 public:
  explicit MboxSource(std::string host_path) : path_(std::move(host_path)) {}
  std::string Name() const override { return path_; }
  void Fetch(const MailTaker& take) override;

  // True for a file that starts with an mbox "From " line.
  static bool IsMbox(const std::string& host_path);

 private:
  std::string path_;
};

// The raw messages of mbox text, each as it stands in the file after its
// "From " line (the blank line that separates it from the next one left
// out). Exposed for tests.
void SplitMbox(std::string_view mbox, const MailTaker& take);

}  // namespace qx::post
