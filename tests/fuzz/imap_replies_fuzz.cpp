// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the readers of what an IMAP server answers to the post
// office's own commands (STATUS, UID SEARCH, the size listing, LIST), over
// arbitrary bytes. A reader takes a reply whole or not at all, and what it
// takes stays within what was asked.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "post/transport/imap_replies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte chooses the window of UIDs asked for; the rest is the
  // replies.
  const uint64_t lo = size > 0 ? data[0] % 16 : 0;
  const uint64_t hi = lo + (size > 0 ? data[0] / 16 : 0);
  const std::string_view replies(
      reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0),
      size > 0 ? size - 1 : 0);

  qx::post::ParseStatusReply(replies);
  const std::vector<uint64_t> all = qx::post::ParseSearchReply(replies);
  for (size_t i = 1; i < all.size(); ++i) {
    if (all[i - 1] >= all[i]) abort();
  }
  if (const auto window = qx::post::ParseSearchWindow(replies, lo, hi)) {
    for (size_t i = 0; i < window->size(); ++i) {
      const uint64_t uid = (*window)[i];
      if (uid < lo || uid > hi || (i > 0 && (*window)[i - 1] >= uid)) abort();
    }
  }
  // A folder's name is one whole name: never empty, never across lines.
  if (const std::optional<std::string> folder =
          qx::post::SentFolderOf(replies)) {
    if (folder->empty() || folder->find_first_of("\r\n") != std::string::npos)
      abort();
  }
  return 0;
}
