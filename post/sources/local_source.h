// SPDX-License-Identifier: GPL-3.0-or-later
// The local source a path names: a Maildir directory, an mbox file, or a
// single message file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>

#include "post/sources/mail_source.h"

namespace qx::post {

// The step that reading the source is, for messages: "Quelle PATH".
std::string SourceStep(const std::string& host_path);

// How a local source hands its messages over.
struct LocalReading {
  // A message larger is handed on as its header only (UnloadedMail), and a
  // Maildir's message file is then never read whole.
  uint64_t max_mail_bytes = UINT64_MAX;
  // Read in place: a Maildir's or mbox's message that holds no game (see
  // MayHoldGame) is handed over as its header and where it is.
  bool in_place = false;
  // Maildir messages already listed (MaildirMessageKey), not read again.
  std::unordered_set<std::string> known;
};

// Throws PostError when the path is neither a file nor a Maildir. A single
// message file always comes whole.
std::unique_ptr<MailSource> LocalSourceFor(const std::string& host_path,
                                           LocalReading reading = {});

}  // namespace qx::post
