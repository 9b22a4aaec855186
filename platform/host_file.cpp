// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/errno_error.h"
#include "platform/run_error.h"

namespace qx {
namespace {

// Reads, writes, moves, lists and locks host files through POSIX calls, turning most failures into
// a RunError that carries a path. New files are written under a temporary name in the target
// directory and then linked to their final name. Where durability is asked for, the data is synced
// first and the directory holding the name after it. The query functions report failure by their
// return value instead of throwing, and HostFileLock holds its lock for as long as its descriptor
// is open.
std::string DirectoryOf(const std::string& host_path) {
  size_t slash = host_path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : host_path.substr(0, slash);
}

// A name is stored in its directory, so syncing the file alone does not cover a new or changed
// name. This is best effort: a directory that cannot be opened or synced is passed over.
void SyncDirectory(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// One write may take fewer bytes than asked, so the loop goes on from where the last one stopped.
// The path serves only the error.
void WriteAll(int fd, std::string_view bytes, const std::string& host_path) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      throw RunError(WriteErrorOf(errno), host_path);
    }
    done += static_cast<size_t>(put);
  }
}

// Device and inode together identify a file: two hard links to it give the same id, a copy gives
// another.
HostFileId IdOf(const struct stat& st) {
  return {static_cast<unsigned long long>(st.st_dev),
          static_cast<unsigned long long>(st.st_ino)};
}

std::string ReadFile(const std::string& host_path, size_t limit,
                     HostFileId* id) {
  int fd = ::open(host_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw RunError(OpenErrorOf(errno), host_path);
  struct stat st;
  // Opening a directory read-only succeeds, so it has to be refused here, before the first read.
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    throw RunError(ErrorNo::kAccessDenied, host_path);
  }
  // Taken from the open descriptor, so the id belongs to the bytes read below even if the name is
  // given to another file meanwhile.
  if (id != nullptr) *id = IdOf(st);
  std::string data;
  // The reported size is only a hint for the reservation. The loop reads until the end or the
  // limit, so a file that grows or reports size 0 is still read.
  if (st.st_size > 0)
    data.reserve(std::min(static_cast<size_t>(st.st_size), limit));
  char chunk[65536];
  while (data.size() < limit) {
    // Never asks for more than the limit leaves: with a limit of 100000, a full first read of
    // 65536 bytes leaves at most 34464 for the next.
    ssize_t got =
        ::read(fd, chunk, std::min(sizeof chunk, limit - data.size()));
    if (got < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      throw RunError(ErrorNo::kDeviceIo, host_path);
    }
    if (got == 0) break;
    data.append(chunk, static_cast<size_t>(got));
  }
  ::close(fd);
  return data;
}

}  // namespace

std::string ReadHostFile(const std::string& host_path, size_t limit) {
  return ReadFile(host_path, limit, nullptr);
}

std::string ReadHostFile(const std::string& host_path, HostFileId& id) {
  return ReadFile(host_path, SIZE_MAX, &id);
}

std::optional<HostFileId> HostFileIdOf(const std::string& host_path) {
  struct stat st;
  if (::stat(host_path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    return std::nullopt;
  return IdOf(st);
}

void MoveHostFile(const std::string& from, const std::string& to,
                  Durability durability) {
  if (::rename(from.c_str(), to.c_str()) != 0) {
    // ENOENT can mean a missing source or a missing target directory, and the size check on the
    // source tells them apart. errno is saved first because that check can overwrite it.
    const int error = errno;
    throw RunError(error == ENOENT && HostFileSize(from) < 0
                       ? ErrorNo::kFileNotFound
                       : OpenErrorOf(error),
                   error == ENOENT && HostFileSize(from) < 0 ? from : to);
  }
  if (durability == Durability::kLater) return;
  SyncDirectory(DirectoryOf(to));
  // A move between directories changes both of them; within one directory a single sync covers it.
  if (DirectoryOf(to) != DirectoryOf(from)) SyncDirectory(DirectoryOf(from));
}

// Flushes the whole file system that holds the path, not just this file. Failures are not
// reported.
void SyncHostFileSystem(const std::string& host_path) {
  int fd = ::open(host_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  ::syncfs(fd);
  ::close(fd);
}

void SyncHostFiles(const std::vector<std::string>& host_paths) {
  // A batch is made durable by one sync of its file system: the files and
  // their directory entries at once, instead of two syncs a file.
  constexpr size_t kSyncfsFrom = 16;
  const std::string dir =
      host_paths.empty() ? std::string() : DirectoryOf(host_paths.front());
  // Paths in different directories may lie on different file systems, which one syncfs would not
  // cover. Fifteen files, or sixteen whose directories are spelled differently, therefore take the
  // file-by-file way below.
  if (host_paths.size() >= kSyncfsFrom &&
      std::all_of(
          host_paths.begin(), host_paths.end(),
          [&](const std::string& path) { return DirectoryOf(path) == dir; })) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throw RunError(OpenErrorOf(errno), dir);
    const int synced = ::syncfs(fd);
    // Saved because close can change errno.
    const int sync_error = errno;
    ::close(fd);
    if (synced != 0) throw RunError(WriteErrorOf(sync_error), dir);
    return;
  }
  std::vector<std::string> dirs;
  for (const std::string& path : host_paths) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw RunError(OpenErrorOf(errno), path);
    const int synced = ::fsync(fd);
    const int sync_error = errno;
    ::close(fd);
    if (synced != 0) throw RunError(WriteErrorOf(sync_error), path);
    const std::string dir = DirectoryOf(path);
    // Collects each directory once, so ten files in two directories need ten file syncs and two
    // directory syncs.
    if (std::find(dirs.begin(), dirs.end(), dir) == dirs.end())
      dirs.push_back(dir);
  }
  for (const std::string& dir : dirs) SyncDirectory(dir);
}

// Returns true when the file was created and false when the name was already taken; other failures
// throw. As the name is linked only after the last byte is written, a reader never finds a partial
// file under it.
bool WriteNewHostFile(const std::string& host_path, std::string_view bytes,
                      Durability durability) {
  const std::string dir = DirectoryOf(host_path);
  // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole path is the name.
  const std::string name = host_path.substr(host_path.rfind('/') + 1);
  std::string temp;
  int fd = -1;
  // The temporary file sits beside the target because link cannot cross file systems. For
  // "save.dat" and process 42 the first try is "./.save.dat.42.0.tmp"; O_EXCL refuses a name in
  // use, and the next number is tried, up to 1000.
  for (unsigned attempt = 0;; ++attempt) {
    temp = dir + "/." + name + "." + std::to_string(::getpid()) + "." +
           std::to_string(attempt) + ".tmp";
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) break;
    if (errno == EEXIST && attempt < 1000) continue;
    throw RunError(OpenErrorOf(errno), host_path);
  }
  try {
    WriteAll(fd, bytes, host_path);
    // Synced before the link, so the final name does not reach the disk ahead of the data.
    if (durability == Durability::kSynced && ::fsync(fd) != 0) {
      throw RunError(WriteErrorOf(errno), host_path);
    }
  } catch (...) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw;
  }
  int closed = ::close(fd);
  // close can report a write error that was delayed until now; its errno is kept from being
  // overwritten by unlink.
  int close_error = errno;
  if (closed != 0) {
    ::unlink(temp.c_str());
    throw RunError(WriteErrorOf(close_error), host_path);
  }
  // link() never replaces: a name that is taken stays as it was.
  int linked = ::link(temp.c_str(), host_path.c_str());
  // Once linked, both names refer to the same file, so removing the temporary one leaves the final
  // one. If the link failed, the same unlink discards the data.
  int link_error = errno;
  ::unlink(temp.c_str());
  if (linked != 0) {
    if (link_error == EEXIST) return false;
    throw RunError(
        link_error == ENOSPC ? ErrorNo::kDiskFull : OpenErrorOf(link_error),
        host_path);
  }
  if (durability == Durability::kSynced) SyncDirectory(dir);
  return true;
}

std::vector<std::string> ListHostDirectory(const std::string& host_dir) {
  DIR* listing = ::opendir(host_dir.c_str());
  if (listing == nullptr) {
    throw RunError(errno == ENOENT || errno == ENOTDIR ? ErrorNo::kPathNotFound
                                                       : ErrorNo::kAccessDenied,
                   host_dir);
  }
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(listing)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(std::move(name));
  }
  ::closedir(listing);
  std::sort(names.begin(), names.end());
  return names;
}

bool HostDirectoryExists(const std::string& host_path) {
  struct stat st;
  return ::stat(host_path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

DirectoryWrite HostDirectoryWrite(const std::string& host_dir) {
  // Creating or removing a name in a directory needs both write and search permission on it.
  if (::access(host_dir.c_str(), W_OK | X_OK) == 0)
    return DirectoryWrite::kAllowed;
  return errno == EROFS ? DirectoryWrite::kReadOnlyFileSystem
                        : DirectoryWrite::kDenied;
}

bool HostPathExists(const std::string& host_path) {
  struct stat st;
  return ::stat(host_path.c_str(), &st) == 0;
}

// An empty file gives 0, so callers must test for a negative result to detect a missing file or
// one that is not regular.
long long HostFileSize(const std::string& host_path) {
  struct stat st;
  if (::stat(host_path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<long long>(st.st_size);
}

long long HostFileModified(const std::string& host_path) {
  struct stat st;
  if (::stat(host_path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<long long>(st.st_mtime);
}

void RemoveHostFile(const std::string& host_path) {
  // A file that is already gone counts as removed.
  if (::unlink(host_path.c_str()) != 0 && errno != ENOENT) {
    throw RunError(ErrorNo::kAccessDenied, host_path);
  }
}

// Creates the lock file if needed and waits without a time limit for other holders. The destructor
// does not run when a constructor throws, so the descriptor is closed by hand on failure.
HostFileLock::HostFileLock(const std::string& host_path) {
  fd_ = ::open(host_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ < 0) throw RunError(OpenErrorOf(errno), host_path);
  while (::flock(fd_, LOCK_EX) != 0) {
    if (errno != EINTR) {
      ::close(fd_);
      fd_ = -1;
      throw RunError(ErrorNo::kAccessDenied, host_path);
    }
  }
}

// Does not wait: a lock held elsewhere and a file that cannot be opened both give a null pointer.
std::unique_ptr<HostFileLock> HostFileLock::TryTake(
    const std::string& host_path) {
  const int fd = ::open(host_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  int taken = 0;
  while ((taken = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (taken != 0) {
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<HostFileLock>(new HostFileLock(fd));
}

HostFileLock::~HostFileLock() {
  // Closing the descriptor gives up the lock unless a forked process still holds a copy of it. The
  // lock file itself stays on the disk.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace qx
