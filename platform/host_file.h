// SPDX-License-Identifier: GPL-3.0-or-later
// Plain host files for the post office: whole-file reads, new files
// published atomically without replacing anything, directory listings and
// an exclusive lock. Paths here are host paths, never DOS paths.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/durability.h"

namespace qx {

// The whole file, or its first `limit` bytes. Throws RunError 53 (missing),
// 76 (missing directory), 70 (unreadable or a directory), 57 (read error).
std::string ReadHostFile(const std::string& host_path, size_t limit = SIZE_MAX);

// Writes `bytes` under a temporary name in the target's directory, syncs it
// and links it to `host_path` only if nothing is there yet; returns false
// (writing nothing) when the name is taken. A kill at any point leaves the
// target whole or absent. The file is its owner's only (0600), whatever the
// umask. Throws RunError 61 (disk full), 57, 70, 76.
bool WriteNewHostFile(const std::string& host_path, std::string_view bytes,
                      Durability durability = Durability::kSynced);

// The names in a directory, without "." and "..", sorted. Throws RunError
// 76 when it is missing or not a directory, 70 when it cannot be read.
std::vector<std::string> ListHostDirectory(const std::string& host_dir);

bool HostDirectoryExists(const std::string& host_path);

// Whether this process may create, rename and remove files in an existing
// directory.
enum class DirectoryWrite { kAllowed, kReadOnlyFileSystem, kDenied };
DirectoryWrite HostDirectoryWrite(const std::string& host_dir);

// True when anything stands at the path (links followed): a file, a
// directory, a device, a FIFO or a socket.
bool HostPathExists(const std::string& host_path);

// Size of a regular file, or -1 when there is none.
long long HostFileSize(const std::string& host_path);

// When a regular file was last written, in seconds since 1970, or -1 when
// there is none.
long long HostFileModified(const std::string& host_path);

// Which file a name stands for (device and inode): tells a file from the
// one that replaced it under the same name.
struct HostFileId {
  unsigned long long device = 0;
  unsigned long long inode = 0;
  bool operator==(const HostFileId&) const = default;
};

// The whole file and the id of the very file read. Errors as ReadHostFile.
std::string ReadHostFile(const std::string& host_path, HostFileId& id);

// The id of the file at a path, or nullopt when there is none.
std::optional<HostFileId> HostFileIdOf(const std::string& host_path);

// Renames a file in one step, replacing what stands at `to` (which must be
// on the same file system), so that at any moment the file is under one of
// the two names; kSynced syncs both directories before returning. Throws
// RunError 53, 76, 70, 61.
void MoveHostFile(const std::string& from, const std::string& to,
                  Durability durability = Durability::kSynced);

// Writes everything written on the file system that holds the path to disk.
void SyncHostFileSystem(const std::string& host_path);

// Brings the named files written with Durability::kLater, and their
// directories, to the disk: a few files one by one, where SyncHostFileSystem
// waits for all that anyone wrote there; a batch in one directory with one
// sync of its file system, as one journal commit costs less than one per
// file. Throws RunError 57 (or 61) when the disk refuses.
void SyncHostFiles(const std::vector<std::string>& host_paths);

// Removes a file; a missing file is no error. Throws RunError 70.
void RemoveHostFile(const std::string& host_path);

// An exclusive advisory lock on a lock file, held until destruction; waits
// while another process holds it. Throws RunError 70 / 76 when the file
// cannot be opened.
class HostFileLock {
 public:
  explicit HostFileLock(const std::string& host_path);
  ~HostFileLock();
  HostFileLock(const HostFileLock&) = delete;
  HostFileLock& operator=(const HostFileLock&) = delete;

  // The same lock only if no other process holds it at this moment; nullptr,
  // without waiting, when one does or when the lock file cannot be opened
  // for writing (a read-only drive).
  static std::unique_ptr<HostFileLock> TryTake(const std::string& host_path);

 private:
  explicit HostFileLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace qx
