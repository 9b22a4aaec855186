// SPDX-License-Identifier: GPL-3.0-or-later
// Host-side installation steps of the setup program: the directory of the
// running binary, creating directories, linking and copying files.
#pragma once

#include <string>

#include "platform/file_access.h"

namespace qx {

// The host directory holding the running program's binary.
std::string ProgramDirectory();

// Where qxboard and qxstart, which only QUORAX starts, are installed for
// user programs in program_dir (libexec/quorax beside bin/). In the build
// tree they are in program_dir itself.
std::string CompanionDirectory(const std::string& program_dir);

// Where the installed data (the title picture, the sample mails) is for
// programs in program_dir (share/quorax beside bin/).
std::string DataDirectory(const std::string& program_dir);

// Creates a host directory and any missing parents; with kOwnerOnly each
// one it creates is 0700 (those that exist stay as they are). Throws
// RunError 70 when it cannot, 76 when a part of the path is a file.
void MakeHostDirectories(const std::string& host_dir,
                         FileAccess access = FileAccess::kAsBefore);

// Takes the group's and others' access away from an existing file or
// directory (0644 becomes 0600, 0755 becomes 0700). Where that is refused
// (not the user's, a read-only drive) it stays as it is: the write that
// follows says what matters.
void NarrowToOwner(const std::string& host_path);

// Makes `link` a symbolic link to `target`, replacing an old file or link.
void LinkHostFile(const std::string& target, const std::string& link);

// Copies a host file over `to`. Throws RunError 53, 70, 61 or 57.
void CopyHostFile(const std::string& from, const std::string& to);

bool HostFileExists(const std::string& host_path);

// The absolute form of a host path (relative to the current directory).
std::string AbsoluteHostPath(const std::string& host_path);

}  // namespace qx
