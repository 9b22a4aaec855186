// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host_install.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/build_info.h"
#include "platform/run_error.h"

namespace qx {
namespace fs = std::filesystem;

namespace {

// Turns the host's error code into the error number that RunError carries; a code not listed here
// counts as a device error.
ErrorNo ErrorOf(const std::error_code& error) {
  switch (error.value()) {
    case ENOENT:
      return ErrorNo::kFileNotFound;
    case ENOTDIR:
    case EEXIST:
      return ErrorNo::kPathNotFound;
    case ENOSPC:
    case EDQUOT:
      return ErrorNo::kDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
      return ErrorNo::kAccessDenied;
    default:
      return ErrorNo::kDeviceIo;
  }
}

}  // namespace

std::string ProgramDirectory() {
  std::error_code error;
  // On Linux this link names the running binary itself, so neither argv[0] nor PATH matters; if it
  // cannot be read, the current directory stands in.
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) return fs::current_path().string();
  return self.parent_path().string();
}

std::string CompanionDirectory(const std::string& program_dir) {
  // Normalising works on the text alone: ".." parts are folded without looking at the disk, so the
  // result need not exist.
  return (fs::path(program_dir) / kCompanionsFromPrograms)
      .lexically_normal()
      .string();
}

std::string DataDirectory(const std::string& program_dir) {
  return (fs::path(program_dir) / kDataFromPrograms)
      .lexically_normal()
      .string();
}

void MakeHostDirectories(const std::string& host_dir, FileAccess access) {
  std::error_code error;
  if (access == FileAccess::kAsBefore) {
    fs::create_directories(host_dir, error);
    if (error) throw RunError(ErrorOf(error), host_dir);
  } else {
    // From the top down, so that no directory is ever open to others.
    fs::path made;
    // For "/a/b" `made` grows through "/", "/a" and "/a/b"; a trailing slash gives an empty last
    // part, which is skipped.
    for (const fs::path& part : fs::path(host_dir)) {
      made /= part;
      if (part.empty() || fs::is_directory(made)) continue;
      // EEXIST is let through because another process may have made the directory since the check;
      // if a file stands there instead, a later step fails.
      if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
        throw RunError(ErrorOf(std::error_code(errno, std::generic_category())),
                       host_dir);
      }
    }
  }
  if (!fs::is_directory(host_dir))
    throw RunError(ErrorNo::kPathNotFound, host_dir);
}

void NarrowToOwner(const std::string& host_path) {
  struct stat st;
  // The mask 07700 keeps the owner's and the special bits, so 04755 becomes 04700.
  if (::stat(host_path.c_str(), &st) != 0 || (st.st_mode & 077) == 0) return;
  ::chmod(host_path.c_str(), st.st_mode & 07700);
}

void LinkHostFile(const std::string& target, const std::string& link) {
  std::error_code error;
  // Removes a file or link (dangling or not); nothing there is no error.
  fs::remove(link, error);
  // A directory that is not empty ends here, since remove does not descend into it.
  if (error) throw RunError(ErrorOf(error), link);
  // The target is not checked, and a relative one is resolved from the link's own directory.
  fs::create_symlink(target, link, error);
  if (error) throw RunError(ErrorOf(error), link);
}

void CopyHostFile(const std::string& from, const std::string& to) {
  std::error_code error;
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
  // Both paths are named because the code does not tell which side failed.
  if (error) throw RunError(ErrorOf(error), from + " -> " + to);
}

bool HostFileExists(const std::string& host_path) {
  std::error_code error;
  return fs::is_regular_file(host_path, error);
}

std::string AbsoluteHostPath(const std::string& host_path) {
  std::error_code error;
  fs::path absolute = fs::absolute(host_path, error);
  return error ? host_path : absolute.lexically_normal().string();
}

}  // namespace qx
