// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dos_path.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "platform/run_error.h"
#include "platform/xdg_dirs.h"

namespace qx {
namespace {

// Turns a DOS path into a host path, one component at a time. ResolveDosPath takes a base
// directory from the drive letter or the leading separator, then walks the components from there,
// asking FindEntry for the spelling on disk and requiring a directory at each step but the last.
// ResolveProgram builds on it and tries again without the .EXE ending. The drive mapping is kept
// in environment variables, so a SetDriveRoot call changes what later DriveRoot calls return.
bool IsSeparator(char ch) { return ch == '\\' || ch == '/'; }

bool IsDirectory(const std::string& host) {
  struct stat st;
  return ::stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Uses lstat, so a symbolic link whose target is gone still counts as an entry and keeps its exact
// name.
bool Exists(const std::string& host) {
  struct stat st;
  return ::lstat(host.c_str(), &st) == 0;
}

std::string Join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

// The entry of `dir` whose name equals `name` without regard to ASCII letter
// case: the exact name when it exists, else the first such entry in byte
// order (so that the choice does not depend on the directory's order).
std::optional<std::string> FindEntry(const std::string& dir,
                                     const std::string& name) {
  std::string exact = Join(dir, name);
  if (Exists(exact)) return name;
  DIR* handle = ::opendir(dir.empty() ? "." : dir.c_str());
  // A directory that cannot be listed looks the same as one without a match. ResolveDosPath then
  // keeps a last component as written and throws for an earlier one.
  if (handle == nullptr) return std::nullopt;
  std::vector<std::string> matches;
  while (dirent* entry = ::readdir(handle)) {
    if (::strcasecmp(entry->d_name, name.c_str()) == 0)
      matches.emplace_back(entry->d_name);
  }
  ::closedir(handle);
  if (matches.empty()) return std::nullopt;
  // With "ReadMe" and "README" both on disk, "readme" gives "README", since 'E' sorts before 'e'.
  std::sort(matches.begin(), matches.end());
  return matches.front();
}

std::vector<std::string> Components(std::string_view path) {
  std::vector<std::string> parts;
  std::string current;
  for (char ch : path) {
    if (IsSeparator(ch)) {
      // Empty pieces are dropped, so leading, trailing and doubled separators have no effect:
      // "\A\\B\" gives "A" and "B".
      if (!current.empty()) parts.push_back(current);
      current.clear();
    } else {
      current += ch;
    }
  }
  if (!current.empty()) parts.push_back(current);
  return parts;
}

}  // namespace

std::optional<std::string> DriveRoot(char letter) {
  char upper =
      static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  if (upper < 'A' || upper > 'Z') return std::nullopt;
  std::string variable = std::string("QUORAX_DRIVE_") + upper;
  // A variable set to the empty string counts as unset: C then falls back to the default below and
  // other letters are unmapped.
  if (const char* value = std::getenv(variable.c_str());
      value != nullptr && *value != '\0') {
    return std::string(value);
  }
  if (upper != 'C') return std::nullopt;
  const std::optional<std::string> data_home = XdgBaseDir(XdgDir::kDataHome);
  if (!data_home) return std::nullopt;
  return *data_home + "/quorax/drive_c";
}

void SetDriveRoot(char letter, const std::string& host_dir) {
  char upper =
      static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  std::string variable = std::string("QUORAX_DRIVE_") + upper;
  ::setenv(variable.c_str(), host_dir.c_str(), 1);
}

std::string ResolveDosPath(std::string_view dos_path) {
  // The system calls take C strings and would stop at an embedded NUL, acting on a shorter name
  // than the caller gave.
  if (dos_path.empty() || dos_path.find('\0') != std::string_view::npos) {
    throw RunError(ErrorNo::kBadFileName, std::string(dos_path));
  }
  std::string base;
  std::string_view rest = dos_path;
  // Drives have no current directory of their own: "C:GAME" and "C:\GAME" both start at the root
  // of C.
  if (dos_path.size() >= 2 && dos_path[1] == ':' &&
      std::isalpha(static_cast<unsigned char>(dos_path[0]))) {
    std::optional<std::string> root = DriveRoot(dos_path[0]);
    if (!root) throw RunError(ErrorNo::kPathNotFound, std::string(dos_path));
    base = *root;
    rest = dos_path.substr(2);
  } else if (dos_path.front() == '/') {
    base.assign(1, '/');  // not = "/": GCC 12 warns falsely there with ASan
  } else if (dos_path.front() == '\\') {
    // The root of the current drive, which is always C here.
    std::optional<std::string> root = DriveRoot('C');
    if (!root) throw RunError(ErrorNo::kPathNotFound, std::string(dos_path));
    base = *root;
  }
  // An empty base means a path relative to the current directory, so there is nothing to check
  // yet.
  if (!base.empty() && !IsDirectory(base)) {
    throw RunError(ErrorNo::kPathNotFound, base);
  }

  std::vector<std::string> parts = Components(rest);
  if (parts.empty()) {
    if (base.empty())
      throw RunError(ErrorNo::kBadFileName, std::string(dos_path));
    return base;
  }
  std::string host = base;
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    bool last = i + 1 == parts.size();
    std::string name = part;
    // The dot names skip the search and are left for the host to interpret.
    if (part != "." && part != "..") {
      if (std::optional<std::string> found = FindEntry(host, part))
        name = *found;
      else if (!last)
        throw RunError(ErrorNo::kPathNotFound, Join(host, part));
    }
    host = Join(host, name);
    if (!last && !IsDirectory(host))
      throw RunError(ErrorNo::kPathNotFound, host);
  }
  return host;
}

std::optional<std::string> ResolveProgram(std::string_view dos_path) {
  std::string host;
  try {
    host = ResolveDosPath(dos_path);
  } catch (const RunError&) {
    return std::nullopt;
  }
  struct stat st;
  if (::stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return host;

  // dir keeps its trailing slash so that a found name can be appended directly. Without a slash it
  // stays empty, which FindEntry lists as the current directory.
  size_t slash = host.rfind('/');
  std::string dir =
      slash == std::string::npos ? std::string() : host.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? host : host.substr(slash + 1);
  // A bare ".EXE" would leave an empty name. "QUIZ.EXE" has 8 characters, is cut to "QUIZ" and can
  // then match "quiz".
  if (name.size() <= 4 ||
      ::strcasecmp(name.c_str() + name.size() - 4, ".EXE") != 0) {
    return std::nullopt;
  }
  name.resize(name.size() - 4);
  std::optional<std::string> found = FindEntry(dir, name);
  if (!found) return std::nullopt;
  std::string program = dir + *found;
  // FindEntry matches directories too, so the kind of the entry is checked here.
  if (::stat(program.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return program;
  return std::nullopt;
}

}  // namespace qx
