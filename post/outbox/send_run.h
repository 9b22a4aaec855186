// SPDX-License-Identifier: GPL-3.0-or-later
// One pass over the outbox: every waiting message file sent or kept, with
// what happened to each, for the command line and the screen to report.
#pragma once

#include <string>
#include <vector>

#include "post/config.h"
#include "post/transport/sent_folder.h"

namespace qx::post {

enum class Outcome {
  kSent,   // the server accepted it; the file is in sent\ now
  kKept,   // it waits, for the reason given
  kBoard,  // a board posting: waits, nothing can send it
};

struct FileResult {
  std::string name;  // code page 437, e.g. "chess1.msd"
  Outcome outcome = Outcome::kKept;
  std::string detail;  // kSent: "an ADDRESS <MESSAGE-ID>..."; kKept: the
                       // reason; kBoard: the board. Code page 437.
};

struct SendRun {
  std::string outbox;  // the Autoexec directory, code page 437
  std::vector<FileResult> files;
  // The copies for the account's Sent folder (sent now, or due from an
  // earlier send); one that did not go in fails nothing: the reply is sent.
  SentCopies copies;
  bool Failed() const;  // a file that could be sent stays behind
};

// Sends every message file waiting in the outbox, then files the copies due
// in the account's Sent folder (UsesSentFolder). A failure of the server
// as a whole (connection, TLS, login) keeps every further file with the
// same reason. Throws PostError when the outbox cannot be read or the own
// address is unknown.
SendRun SendWaiting(const PostConfig& config);

// The line a file gets, without the program name.
std::string FileLine(const FileResult& file);

// The whole run in one line: "Nichts zu senden.", or each file's line
// (without the Message-ID) joined with "; ", the files that stay behind
// for a fault first, the board postings last; at the end the warning of
// copies that did not go into the Sent folder.
std::string SendSummary(const SendRun& run);

}  // namespace qx::post
