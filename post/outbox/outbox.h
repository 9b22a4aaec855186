// SPDX-License-Identifier: GPL-3.0-or-later
// CrossPoint's Autoexec directory as the post office's outbox: the message
// files QUORAX left there, and Autoexec\sent\ for those a server accepted.
// A file leaves Autoexec only after its acceptance, in one rename.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/host_file.h"

namespace qx::post {

struct WaitingFile {
  std::string name;  // as on disk, e.g. "chess1.msd"
  std::string host_path;
  std::string bytes;  // as read
  HostFileId id;      // the very file read
};

enum class Moved {
  kMoved,     // now in sent\ .
  kReplaced,  // QUORAX wrote a new file of that name meanwhile: it waits
};

// Whether the account's Sent folder gets a copy of a message sent.
enum class SentCopy { kNone, kDue };

// A message sent whose copy for the Sent folder is still due: the message
// NAME.TAG.eml in sent\ with the mark NAME.TAG.append beside it.
struct DueCopy {
  std::string name;          // of the file as QUORAX left it: "chess1.msd"
  std::string stem;          // NAME.TAG
  std::string message_path;  // host path of NAME.TAG.eml
};

class Outbox {
 public:
  // CrossPointDir + "Autoexec\" of C:\Quorax.cfg. Throws RunError.
  static Outbox Open();
  explicit Outbox(std::string host_dir) : dir_(std::move(host_dir)) {}

  const std::string& Dir() const { return dir_; }
  std::string SentDir() const { return dir_ + "/sent"; }

  // Every ".msd" file (any letter case), by name. Throws RunError when the
  // directory cannot be read.
  std::vector<WaitingFile> Waiting() const;

  // Before the first file goes out: creates sent\ where it is missing (its
  // owner's only, as it keeps what was sent; one of an earlier version is
  // made so), and throws PostError naming `step` when no file can be
  // written in Autoexec\ or in sent\ (a read-only drive), so that nothing
  // is sent that could not be moved afterwards: it would go out again with
  // the next send. Throws RunError when sent\ cannot be made.
  void PrepareSending(const std::string& step) const;

  // After the server accepted the file's message: keeps the message as sent
  // in sent\ as NAME.TAG.eml and moves the file itself to NAME.TAG.msd
  // beside it (TAG tells the sends of one name apart). A new file that
  // QUORAX put in its place meanwhile is never moved. Throws RunError.
  // Its writes reach the disk with Flush(); until then a power failure may
  // put the file back among the waiting ones (it is sent again, with the
  // same Message-ID), but never lose it.
  // NAME.TAG: how the file and its message are named in sent\ .
  static std::string SentStem(const WaitingFile& file, const std::string& tag);

  // With SentCopy::kDue the copy for the Sent folder is marked due, before
  // the file moves.
  Moved MarkSent(const WaitingFile& file, const std::string& tag,
                 std::string_view message,
                 SentCopy copy = SentCopy::kNone) const;

  // The messages in sent\ whose copy is due, by name. Throws RunError.
  std::vector<DueCopy> CopiesDue() const;
  // The copy is in the Sent folder now (or never can be: its message is
  // gone). Throws RunError.
  void CopyDone(const DueCopy& copy) const;

  // Writes what MarkSent did to disk.
  void Flush() const;

 private:
  std::string dir_;
};

}  // namespace qx::post
