// SPDX-License-Identifier: GPL-3.0-or-later
// A failed transfer with a mail server, said in one line: server, step and
// cause. Whether it concerns the one message or the whole server tells a
// sender whether trying the next message is worth it.
#pragma once

#include <string>

#include "post/post_error.h"

namespace qx::post {

enum class FailureScope {
  kMessage,  // the server refused this message (a recipient, its size)
  kServer,   // connection, TLS or login: every further try fails alike
};

class TransferFailure : public PostError {
 public:
  // Texts in code page 437.
  TransferFailure(const std::string& server_step, const std::string& cause,
                  FailureScope scope)
      : PostError(server_step, cause), scope_(scope) {}
  FailureScope scope() const { return scope_; }

 private:
  FailureScope scope_;
};

}  // namespace qx::post
