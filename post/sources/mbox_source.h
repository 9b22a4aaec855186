// SPDX-License-Identifier: GPL-3.0-or-later
// An mbox file: the messages between its "From " lines, split by GMime's
// mbox parser. The file is only read.
#pragma once

#include "post/sources/mail_source.h"

namespace qx::post {

class MboxSource : public MailSource {
 public:
  // Read in place: a message without a game comes as its header and where
  // it is in the file.
  explicit MboxSource(std::string host_path, bool in_place = false)
      : path_(std::move(host_path)), in_place_(in_place) {}
  std::string Name() const override { return path_; }
  void Fetch(const MailTaker& take) override;

  // True for a file that starts with an mbox "From " line.
  static bool IsMbox(const std::string& host_path);

 private:
  std::string path_;
  bool in_place_;
};

// The raw messages of mbox text, each as it stands in the file after its
// "From " line (the blank line that separates it from the next one left
// out). Exposed for tests.
// Each message is a view into `mbox`.
void SplitMbox(std::string_view mbox,
               const std::function<void(std::string_view raw)>& take);

}  // namespace qx::post
