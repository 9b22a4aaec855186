// SPDX-License-Identifier: GPL-3.0-or-later
// One message file (".eml"), given by its host path.
#pragma once

#include "post/sources/mail_source.h"

namespace qx::post {

class EmlFileSource : public MailSource {
 public:
  explicit EmlFileSource(std::string host_path) : path_(std::move(host_path)) {}
  std::string Name() const override { return path_; }
  void Fetch(const MailTaker& take) override;

 private:
  std::string path_;
};

}  // namespace qx::post
