// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dos_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "platform/dos_path.h"
#include "platform/end_cleanup.h"
#include "platform/errno_error.h"
#include "platform/host_file.h"
#include "platform/run_error.h"

namespace qx {
namespace {

// The error for a finished file that cannot be given its name.
ErrorNo PlaceError(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
      return ErrorNo::kAccessDenied;
    case ENOSPC:
    case EDQUOT:
      return ErrorNo::kDiskFull;
    case ENOENT:
    case ENOTDIR:
      return ErrorNo::kPathNotFound;
    default:
      return ErrorNo::kDeviceIo;
  }
}

// Errors of link() that say the file system has no hard links.
bool LinkUnsupported(int error) {
  return error == EPERM || error == EOPNOTSUPP || error == ENOSYS ||
         error == EMLINK;
}

// Opens a resolved path for reading. Only a regular file is opened: a
// directory, a FIFO or a device is refused before open() could block on it
// or a read could run without end. A file larger than kMaxReadFileBytes is
// refused too.
int OpenForReading(const std::string& host, size_t* size = nullptr) {
  struct stat st;
  if (::stat(host.c_str(), &st) != 0) throw RunError(OpenErrorOf(errno), host);
  if (!S_ISREG(st.st_mode)) throw RunError(ErrorNo::kAccessDenied, host);
  // O_NONBLOCK: should the name be swapped for a FIFO after the stat, the
  // open still returns, and the fstat below refuses it.
  int fd = ::open(host.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw RunError(OpenErrorOf(errno), host);
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw RunError(ErrorNo::kAccessDenied, host);
  }
  if (static_cast<uint64_t>(st.st_size) > kMaxReadFileBytes) {
    ::close(fd);
    throw RunError(ErrorNo::kOutOfMemory, host);
  }
  // O_NONBLOCK stays: it changes nothing for a regular file.
  if (size != nullptr) *size = static_cast<size_t>(st.st_size);
  return fd;
}

// Reads up to `count` bytes; 0 at the end of the file.
size_t ReadSome(int fd, char* into, size_t count, const std::string& host) {
  for (;;) {
    ssize_t got = ::read(fd, into, count);
    if (got >= 0) return static_cast<size_t>(got);
    if (errno == EINTR) continue;
    throw RunError(
        errno == EISDIR ? ErrorNo::kAccessDenied : ErrorNo::kDeviceIo, host);
  }
}

constexpr size_t kReadChunk = 65536;
constexpr size_t kSmallestReadChunk = 512;
constexpr char kEndOfFileMark = 26;

}  // namespace

TextInput::TextInput(std::string_view dos_path)
    : host_(ResolveDosPath(dos_path)) {
  fd_ = OpenForReading(host_, &expected_);
  Fill();
}

TextInput TextInput::FromBytes(std::string_view bytes) {
  if (bytes.size() > kMaxReadFileBytes) throw RunError(ErrorNo::kOutOfMemory);
  TextInput input;
  input.data_.assign(bytes);
  input.EndAtMark(0);
  input.whole_ = true;
  return input;
}

TextInput TextInput::ReadWhole(std::string_view dos_path) {
  TextInput input;
  input.host_ = ResolveDosPath(dos_path);
  input.fd_ = OpenForReading(input.host_, &input.expected_);
  // The size at the open and a byte more in one read, into one buffer; a
  // file that grew since is read on in pieces.
  input.data_.reserve(input.expected_ + 1);
  while (input.fd_ >= 0) {
    const size_t kept = input.data_.size();
    const size_t room = input.data_.capacity() - kept;
    size_t got;
    if (room > 0) {
      input.data_.resize(kept + room);  // within the capacity: no copy
      got = ReadSome(input.fd_, input.data_.data() + kept, room, input.host_);
      input.data_.resize(kept + got);
    } else {
      char more[4096];
      got = ReadSome(input.fd_, more, sizeof more, input.host_);
      input.data_.append(more, got);
    }
    input.taken_ += got;
    if (input.taken_ > kMaxReadFileBytes)
      throw RunError(ErrorNo::kOutOfMemory, input.host_);
    if (got == 0 || input.EndAtMark(kept)) input.CloseFile();
  }
  input.whole_ = true;
  return input;
}

void TextInput::Rewind() {
  if (!whole_) throw std::logic_error("rewinding a text read in pieces");
  pos_ = 0;
}

TextInput::~TextInput() { CloseFile(); }

TextInput::TextInput(TextInput&& other) noexcept
    : fd_(other.fd_),
      host_(std::move(other.host_)),
      data_(std::move(other.data_)),
      pos_(other.pos_),
      taken_(other.taken_),
      expected_(other.expected_),
      whole_(other.whole_) {
  other.fd_ = -1;
  other.data_.clear();
  other.pos_ = 0;
}

void TextInput::Fill() {
  while (fd_ >= 0 && data_.size() - pos_ < 2) {
    data_.erase(0, pos_);
    pos_ = 0;
    const size_t kept = data_.size();
    // Enough for the rest of the file as its size was at the open and one
    // byte more, so that a small file takes one read and a small buffer:
    // the read that finds the end comes next. A file that grew is read on.
    const size_t rest = expected_ > taken_ ? expected_ - taken_ : 0;
    const size_t chunk = std::clamp(rest + 1, kSmallestReadChunk, kReadChunk);
    data_.resize(kept + chunk);
    size_t got;
    try {
      got = ReadSome(fd_, data_.data() + kept, chunk, host_);
    } catch (...) {
      data_.resize(kept);
      throw;
    }
    data_.resize(kept + got);
    taken_ += got;
    // The file may have grown since it was opened.
    if (taken_ > kMaxReadFileBytes)
      throw RunError(ErrorNo::kOutOfMemory, host_);
    if (got == 0 || EndAtMark(kept)) CloseFile();
  }
}

bool TextInput::EndAtMark(size_t from) {
  const size_t mark = data_.find(kEndOfFileMark, from);
  if (mark == std::string::npos) return false;
  data_.resize(mark);
  return true;
}

void TextInput::CloseFile() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

TextOutput::TextOutput(std::string_view dos_path, OutputMode mode,
                       Durability durability, FileAccess access)
    : target_(ResolveDosPath(dos_path)), mode_(mode), durability_(durability) {
  struct stat st;
  const bool owner_only = access == FileAccess::kOwnerOnly;
  mode_t file_mode = owner_only ? 0600 : 0666;  // narrowed by the umask
  bool replacing = false;
  // A new name is only claimed on Close(); whatever stands there then is
  // left alone.
  if (mode_ == OutputMode::kReplace && ::stat(target_.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode) || ::access(target_.c_str(), W_OK) != 0) {
      throw RunError(ErrorNo::kAccessDenied, target_);
    }
    if (!owner_only) file_mode = st.st_mode & 07777;
    replacing = true;
  }
  size_t slash = target_.rfind('/');
  std::string dir =
      slash == std::string::npos ? std::string() : target_.substr(0, slash + 1);
  std::string name =
      slash == std::string::npos ? target_ : target_.substr(slash + 1);
  for (unsigned attempt = 0;; ++attempt) {
    temp_ = dir + "." + name + "." + std::to_string(::getpid()) + "." +
            std::to_string(attempt) + ".tmp";
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                 file_mode);
    if (fd_ >= 0) break;
    if (errno == EEXIST && attempt < 1000) continue;
    int error = errno;
    temp_.clear();
    throw RunError(OpenErrorOf(error), target_);
  }
  // The old file's mode survives the replacement, not narrowed by the umask;
  // a private file is 0600 even under an umask that would take more.
  if (replacing || owner_only) ::fchmod(fd_, file_mode);
}

TextOutput::~TextOutput() {
  if (fd_ >= 0) ::close(fd_);
  if (!temp_.empty()) ::unlink(temp_.c_str());
}

void TextOutput::Write(std::string_view text) {
  if (fd_ < 0) throw RunError(ErrorNo::kDeviceIo, target_);
  buffer_.append(text);
  if (buffer_.size() >= 65536) Flush();
}

void TextOutput::WriteLine(std::string_view text) {
  Write(text);
  Write("\r\n");
}

void TextOutput::Flush() {
  size_t done = 0;
  while (done < buffer_.size()) {
    ssize_t put = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      throw RunError(WriteErrorOf(errno), target_);
    }
    done += static_cast<size_t>(put);
  }
  buffer_.clear();
}

bool TextOutput::Close() {
  if (fd_ < 0) throw RunError(ErrorNo::kDeviceIo, target_);
  Flush();
  const bool durable = durability_ == Durability::kSynced;
  if (durable && ::fsync(fd_) != 0)
    throw RunError(WriteErrorOf(errno), target_);
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) throw RunError(WriteErrorOf(errno), target_);
  if (mode_ == OutputMode::kCreateNew) {
    if (!PlaceAsNew()) {
      ::unlink(temp_.c_str());
      temp_.clear();
      return false;
    }
  } else if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    throw RunError(PlaceError(errno), target_);
  }
  temp_.clear();
  if (!durable) return true;
  // Make the rename itself durable; a failure here loses nothing already read.
  size_t slash = target_.rfind('/');
  std::string dir =
      slash == std::string::npos ? "." : target_.substr(0, slash + 1);
  int dir_fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd >= 0) {
    ::fsync(dir_fd);
    ::close(dir_fd);
  }
  return true;
}

// A hard link gives the complete file its name only if the name is free.
// File systems without hard links get the same from a rename that refuses
// to replace, and as a last resort from claiming the name with an empty
// file that the complete one is then renamed over.
bool TextOutput::PlaceAsNew() {
  if (::link(temp_.c_str(), target_.c_str()) == 0) {
    ::unlink(temp_.c_str());
    return true;
  }
  if (errno == EEXIST) return false;
  if (!LinkUnsupported(errno)) throw RunError(PlaceError(errno), target_);
  if (::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, target_.c_str(),
                  RENAME_NOREPLACE) == 0) {
    return true;
  }
  if (errno == EEXIST) return false;
  if (errno != EINVAL && !LinkUnsupported(errno))
    throw RunError(PlaceError(errno), target_);
  int claim =
      ::open(target_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (claim < 0) {
    if (errno == EEXIST) return false;
    throw RunError(OpenErrorOf(errno), target_);
  }
  ::close(claim);
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    int error = errno;
    ::unlink(target_.c_str());
    throw RunError(PlaceError(error), target_);
  }
  return true;
}

void CheckReadable(std::string_view dos_path) {
  std::string host = ResolveDosPath(dos_path);
  ::close(OpenForReading(host));
}

void DeleteDosFile(std::string_view dos_path) {
  std::string host = ResolveDosPath(dos_path);
  struct stat st;
  if (::lstat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    throw RunError(ErrorNo::kAccessDenied, host);
  }
  if (::unlink(host.c_str()) != 0) throw RunError(OpenErrorOf(errno), host);
}

bool DosFileExists(std::string_view dos_path) {
  try {
    std::string host = ResolveDosPath(dos_path);
    struct stat st;
    return ::stat(host.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
  } catch (const RunError&) {
    return false;
  }
}

DosEntry DosEntryAt(std::string_view dos_path) {
  std::string host = ResolveDosPath(dos_path);
  struct stat st;
  if (::lstat(host.c_str(), &st) != 0) {
    if (errno == ENOENT) return DosEntry::kNone;
    throw RunError(
        errno == ENOTDIR ? ErrorNo::kPathNotFound : ErrorNo::kAccessDenied,
        host);
  }
  return S_ISREG(st.st_mode) ? DosEntry::kFile : DosEntry::kOther;
}

std::vector<std::string> DosDirectoryNames(std::string_view dos_dir) {
  return ListHostDirectory(ResolveDosPath(dos_dir));
}

std::vector<uint8_t> ReadBinaryFile(std::string_view dos_path) {
  const std::string host = ResolveDosPath(dos_path);
  size_t size = 0;
  const int fd = OpenForReading(host, &size);
  std::vector<uint8_t> data;
  try {
    data.resize(size);
    size_t done = 0;
    for (;;) {
      if (done == data.size()) {
        if (data.size() >= kMaxReadFileBytes + 1)
          throw RunError(ErrorNo::kOutOfMemory, host);
        data.resize(std::min(data.size() + kReadChunk, kMaxReadFileBytes + 1));
      }
      const size_t got =
          ReadSome(fd, reinterpret_cast<char*>(data.data()) + done,
                   data.size() - done, host);
      if (got == 0) break;
      done += got;
    }
    data.resize(done);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  return data;
}

std::string MakePrivateTempDir() {
  const char* env = std::getenv("TMPDIR");
  std::string base = env != nullptr && env[0] == '/' ? env : "/tmp";
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  std::string pattern = base + "/quorax.XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) {
    pattern = "/tmp/quorax.XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
      throw RunError(ErrorNo::kAccessDenied, base);
    }
  }
  RemoveAtEnd(pattern, LeftOver::kDirectory);
  return pattern;
}

void RemovePrivateTempDir(std::string_view host_dir) {
  const std::string dir(host_dir);
  if (DIR* listing = ::opendir(dir.c_str())) {
    while (const dirent* entry = ::readdir(listing)) {
      const std::string name = entry->d_name;
      if (name == "." || name == "..") continue;
      ::unlink((dir + "/" + name).c_str());
    }
    ::closedir(listing);
  }
  ::rmdir(dir.c_str());
  KeepAtEnd(dir);
}

}  // namespace qx
