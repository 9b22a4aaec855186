// SPDX-License-Identifier: GPL-3.0-or-later
// The board-state hand-over file: QUORAX writes it, QXBOARD reads and deletes
// it.
#pragma once

namespace qx {

// Fixed, in the root of drive C; it does not depend on InstallDir.
inline constexpr const char* kBoardStatePath = "C:\\QUORAX.tmp";

// The directory that holds the file. A QUORAX run holds the exclusive lock on
// it from writing the file until its QXBOARD run that reads the file has
// ended, so that two runs on one drive never hand each other their boards.
// QXBOARD itself takes no lock: it runs while its QUORAX holds it, and
// started by hand it reads the file as it finds it.
inline constexpr const char* kBoardStateLockPath = "C:\\";

}  // namespace qx
