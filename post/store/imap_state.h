// SPDX-License-Identifier: GPL-3.0-or-later
// How far the post office has fetched each IMAP folder: the folder's
// UIDVALIDITY and the highest UID kept in the store, one line per account
// and folder in the store's file imap.state. The file is replaced in one
// step, so a kill leaves the old marks or the new ones.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace qx::post {

struct ImapMark {
  uint64_t uidvalidity = 0;  // 0: nothing fetched yet
  uint64_t last_uid = 0;
};

class ImapStateFile {
 public:
  // Reads the file at `host_path`; a missing or unreadable file knows
  // nothing (everything is fetched again and kept once by the store).
  explicit ImapStateFile(std::string host_path);

  // The mark of a folder; `folder_key` names account and folder.
  ImapMark Mark(const std::string& folder_key) const;

  // Sets a folder's mark and replaces the file (its owner's only: it names
  // the accounts). Throws RunError.
  void Save(const std::string& folder_key, const ImapMark& mark);

 private:
  std::string path_;
  std::map<std::string, ImapMark> marks_;
};

}  // namespace qx::post
