// The commands of qxpost. Each returns the program's exit code and throws
// PostError for a step that failed.
#pragma once

#include <string>
#include <vector>

#include "post/config.h"

namespace qx::post {

// Fetches every new mail from the given local paths (.eml file, Maildir,
// mbox), or without paths from the local mailbox, into the store.
int FetchCommand(const PostConfig& config, const std::vector<std::string>& paths);

// One line per stored mail on standard output.
int ListCommand(const PostConfig& config);

// Writes the text copy of a stored mail (by id) or of a mail file (kept in
// the store first) into C:\XP\POST\ and runs quorax on it; returns quorax's
// exit code.
int OpenCommand(const PostConfig& config, const std::string& mail);

}  // namespace qx::post
