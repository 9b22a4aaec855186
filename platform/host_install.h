// Host-side installation steps of the setup program: the directory of the
// running binary, creating directories, linking and copying files.
#pragma once

#include <string>

namespace qx {

// The host directory holding the running program's binary.
std::string ProgramDirectory();

// Creates a host directory and any missing parents. Throws RunError 70 when
// it cannot, 76 when a part of the path is a file.
void MakeHostDirectories(const std::string& host_dir);

// Makes `link` a symbolic link to `target`, replacing an old file or link.
void LinkHostFile(const std::string& target, const std::string& link);

// Copies a host file over `to`. Throws RunError 53, 70, 61 or 57.
void CopyHostFile(const std::string& from, const std::string& to);

bool HostFileExists(const std::string& host_path);

// The absolute form of a host path (relative to the current directory).
std::string AbsoluteHostPath(const std::string& host_path);

}  // namespace qx
