// SPDX-License-Identifier: GPL-3.0-or-later
// The one way a step of the post office fails: the step and the cause, shown
// as one line on standard error.
#pragma once

#include <stdexcept>
#include <string>

namespace qx::post {

class PostError : public std::runtime_error {
 public:
  // Both texts in code page 437.
  PostError(const std::string& step, const std::string& cause)
      : std::runtime_error(step + ": " + cause) {}
};

}  // namespace qx::post
