// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/outbox/outbox.h"

#include "common/config.h"
#include "formats/message_file.h"
#include "platform/dos_path.h"
#include "platform/host_install.h"
#include "post/write_access.h"

namespace qx::post {
namespace {

constexpr std::string_view kCopyDue = ".append";

// Cuts by length, not by spelling, so "CHESS1.MSD" gives "CHESS1". The name must already have
// passed IsMessageFileName.
std::string Stem(const std::string& name) {
  return name.substr(0, name.size() - kMessageFileSuffix.size());
}

// Puts a file that landed in sent\ by mistake back among the waiting ones,
// under its own name or, when that is taken again, a free one beside it.
void PutBack(const std::string& sent_path, const std::string& dir,
             const std::string& name) {
  const std::string bytes = ReadHostFile(sent_path);
  std::string target = dir + "/" + name;
  // WriteNewHostFile does not overwrite, so a taken name leads to the next try: "chess1.msd", then
  // "chess1-2.msd", "chess1-3.msd".
  for (int n = 2; !WriteNewHostFile(target, bytes); ++n) {
    target = dir + "/" + Stem(name) + "-" + std::to_string(n) +
             std::string(kMessageFileSuffix);
  }
  // Removed only once the bytes stand in the outbox again; a stop in between leaves two copies
  // rather than none.
  RemoveHostFile(sent_path);
}

}  // namespace

Outbox Outbox::Open() {
  const Config config = ReadConfig(ConfigReader::kQuorax);
  // The parts are joined without a separator, so the configured directory has to end in one.
  return Outbox(ResolveDosPath(config.crosspoint_dir + "Autoexec"));
}

std::vector<WaitingFile> Outbox::Waiting() const {
  std::vector<WaitingFile> waiting;
  for (const std::string& name : ListHostDirectory(dir_)) {
    if (!IsMessageFileName(name)) continue;
    WaitingFile file;
    file.name = name;
    file.host_path = dir_ + "/" + name;
    if (HostFileSize(file.host_path) < 0) continue;
    // Bytes and id come from the same read; MarkSent relies on this pairing.
    file.bytes = ReadHostFile(file.host_path, file.id);
    waiting.push_back(std::move(file));
  }
  return waiting;
}

void Outbox::PrepareSending(const std::string& step) const {
  RequireWritable(step, dir_);
  MakeHostDirectories(SentDir(), FileAccess::kOwnerOnly);
  NarrowToOwner(SentDir());
  RequireWritable(step, SentDir());
}

std::string Outbox::SentStem(const WaitingFile& file, const std::string& tag) {
  return Stem(file.name) + "." + tag;
}

Moved Outbox::MarkSent(const WaitingFile& file, const std::string& tag,
                       std::string_view message, SentCopy copy) const {
  const std::string sent = SentDir();
  MakeHostDirectories(sent, FileAccess::kOwnerOnly);
  const std::string base = sent + "/" + SentStem(file, tag);
  // Already there when an earlier run was stopped right after this step.
  WriteNewHostFile(base + ".eml", message, Durability::kLater);
  // The mark follows the ".eml" it refers to and precedes the move. Made after the move, it could
  // be lost to a stop in between, and the copy would never be found due.
  if (copy == SentCopy::kDue)
    WriteNewHostFile(base + std::string(kCopyDue), "", Durability::kLater);
  if (HostFileIdOf(file.host_path) != file.id) return Moved::kReplaced;
  const std::string moved = base + std::string(kMessageFileSuffix);
  MoveHostFile(file.host_path, moved, Durability::kLater);
  // The id is checked again at the new path, because the check above and the rename are two
  // separate steps.
  if (HostFileIdOf(moved) != file.id) {
    // Replaced between the look and the rename.
    PutBack(moved, dir_, file.name);
    return Moved::kReplaced;
  }
  return Moved::kMoved;
}

std::vector<DueCopy> Outbox::CopiesDue() const {
  std::vector<DueCopy> due;
  const std::string sent = SentDir();
  if (!HostDirectoryExists(sent)) return due;
  for (const std::string& name : ListHostDirectory(sent)) {
    if (name.size() <= kCopyDue.size() || name[0] == '.' ||
        !name.ends_with(kCopyDue))
      continue;
    DueCopy copy;
    copy.stem = name.substr(0, name.size() - kCopyDue.size());
    // Dropping the last dot and what follows removes the tag: "chess1.0a1b" becomes "chess1" and
    // then "chess1.msd". Earlier dots in the name survive, but the suffix's original letter case
    // does not.
    copy.name = copy.stem.substr(0, copy.stem.rfind('.')) +
                std::string(kMessageFileSuffix);
    copy.message_path = sent + "/" + copy.stem + ".eml";
    due.push_back(std::move(copy));
  }
  return due;
}

void Outbox::CopyDone(const DueCopy& copy) const {
  RemoveHostFile(SentDir() + "/" + copy.stem + std::string(kCopyDue));
}

// The writes and the rename in MarkSent are made with Durability::kLater, so one sync here serves
// a whole run of them.
void Outbox::Flush() const { SyncHostFileSystem(dir_); }

}  // namespace qx::post
