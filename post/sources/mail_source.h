// SPDX-License-Identifier: GPL-3.0-or-later
// Where the post office fetches mail from. Every source hands over raw
// messages one by one and never changes or deletes anything at its end.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace qx::post {

// One message a source hands over: whole, or, where the store need not
// keep it (no game mail), only its header, with where the rest is.
struct SourceMail {
  std::string_view bytes;  // the raw message, or its header
  uint64_t size = 0;       // of the whole message
  std::string source;      // a SourceText; empty when `bytes` is whole
};

// Takes one message; when it returns, the message is kept (for a header
// only, once the store's index is written).
using MailTaker = std::function<void(const SourceMail& mail)>;

class MailSource {
 public:
  virtual ~MailSource() = default;
  // The source as messages name it (a path; for a server, server and folder).
  virtual std::string Name() const = 0;
  // Hands every message to `take`, oldest first. A source that remembers
  // what it has delivered may count a message as delivered only after
  // `take` returned. Throws PostError or RunError when it cannot be read.
  virtual void Fetch(const MailTaker& take) = 0;
  // The messages the last Fetch() passed over as known already.
  virtual size_t Skipped() const { return 0; }
};

}  // namespace qx::post
