// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/sources/stdin_source.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "post/post_error.h"
#include "post/store/store_entry.h"

namespace qx::post {

// Reads standard input to its end and passes it on as a single mail. The bytes kept are bounded
// while the bytes received are all counted, and comparing the two tells Fetch whether the mail was
// cut; then only its header goes out, with the full size. Empty input yields no mail.
std::string ReadStandardInput(uint64_t bound, uint64_t& total) {
  std::string bytes;
  char buffer[1 << 16];
  total = 0;
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got == 0) return bytes;
    if (got < 0) {
      if (errno == EINTR) continue;
      throw PostError("Standardeingabe",
                      "nicht lesbar (Fehler " + std::to_string(errno) + ")");
    }
    // With a bound of 10, 8 bytes kept and 5 read, 2 are appended and `total` grows by 5.
    const uint64_t room = bound - std::min<uint64_t>(bound, bytes.size());
    bytes.append(buffer, std::min<uint64_t>(room, static_cast<uint64_t>(got)));
    total += static_cast<uint64_t>(got);
  }
}

void StdinSource::Fetch(const MailTaker& take) {
  uint64_t total = 0;
  const std::string raw = ReadStandardInput(max_mail_bytes_, total);
  if (total == 0) return;
  if (total > raw.size()) {
    const std::string header = UnloadedMail(MailHeader(raw), total);
    take({header, total, {}});
  } else {
    take({raw, raw.size(), {}});
  }
}

}  // namespace qx::post
