// SPDX-License-Identifier: GPL-3.0-or-later
// The check of what the post office needs: the sender's address, the IMAP
// server (connect, TLS, login, the folder, the Sent folder) and the way of
// sending, each said in a line of what works or of what does not.
#pragma once

#include <string>

#include "post/config.h"

namespace qx::post {

// Where the check says it: the terminal of "qxpost check", or the screen.
class CheckReport {
 public:
  virtual ~CheckReport() = default;
  // What works (code page 437).
  virtual void Works(const std::string& line) = 0;
  // What does not, with the step and the cause (code page 437).
  virtual void Fails(const std::string& line) = 0;
};

// Checks every part, so that one look shows all that needs repair; true
// when all of it works.
bool CheckServers(const PostConfig& config, CheckReport& report);

}  // namespace qx::post
