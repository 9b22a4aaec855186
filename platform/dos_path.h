// SPDX-License-Identifier: GPL-3.0-or-later
// DOS paths on the host file system: drive letters, separators, letter case.
//
// "C:\Quorax.cfg" maps to $QUORAX_DRIVE_C (default
// ${XDG_DATA_HOME:-~/.local/share}/quorax/drive_c) + "/Quorax.cfg". A path
// starting with "/" is a host path; other paths without a drive are relative
// to the current directory. "\" and "/" both separate components; each
// existing component is matched without regard to letter case; a component
// that does not exist keeps the name as written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qx {

// Host directory of a drive letter, or nullopt when the drive is unmapped.
std::optional<std::string> DriveRoot(char letter);

// Maps a drive letter to a host directory for this process and its children
// (sets QUORAX_DRIVE_<letter>).
void SetDriveRoot(char letter, const std::string& host_dir);

// The host path for a DOS path. Throws RunError 76 when the drive is unmapped
// or a directory on the way does not exist (the last component may be
// missing: it is then returned as written), 64 for an empty name.
std::string ResolveDosPath(std::string_view dos_path);

// Like ResolveDosPath, but "NAME.EXE" also finds a host file "name" (any case)
// in the same directory. Returns the host path of an existing file, or
// nullopt when neither exists.
std::optional<std::string> ResolveProgram(std::string_view dos_path);

}  // namespace qx
