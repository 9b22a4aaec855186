// SPDX-License-Identifier: GPL-3.0-or-later
// One mail on standard input, as a mail reader pipes it ("|qxpost open -").
#pragma once

#include <cstdint>
#include <string>

#include "post/sources/mail_source.h"

namespace qx::post {

// The operand that names standard input.
inline bool IsStandardInput(const std::string& path) { return path == "-"; }

// What standard input holds, up to `bound` bytes; `total` is told how many
// bytes came in all (the rest is read and dropped). Throws PostError when it
// cannot be read.
std::string ReadStandardInput(uint64_t bound, uint64_t& total);

class StdinSource : public MailSource {
 public:
  // A mail larger than `max_mail_bytes` is kept as its header only.
  explicit StdinSource(uint64_t max_mail_bytes)
      : max_mail_bytes_(max_mail_bytes) {}
  std::string Name() const override { return "Standardeingabe"; }
  void Fetch(const MailTaker& take) override;

 private:
  uint64_t max_mail_bytes_;
};

}  // namespace qx::post
