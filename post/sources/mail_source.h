// SPDX-License-Identifier: GPL-3.0-or-later
// Where the post office fetches mail from. Every source hands over raw
// messages one by one and never changes or deletes anything at its end.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace qx::post {

// Takes one raw message; when it returns, the message is kept for good.
using MailTaker = std::function<void(std::string_view raw)>;

class MailSource {
 public:
  virtual ~MailSource() = default;
  // The source as messages name it (a path; for a server, server and folder).
  virtual std::string Name() const = 0;
  // Hands every message to `take`, oldest first. A source that remembers
  // what it has delivered may count a message as delivered only after
  // `take` returned. Throws PostError or RunError when it cannot be read.
  virtual void Fetch(const MailTaker& take) = 0;
};

}  // namespace qx::post
