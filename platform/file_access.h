// SPDX-License-Identifier: GPL-3.0-or-later
// Who may read the files and directories a program creates.
#pragma once

namespace qx {

enum class FileAccess {
  // As the umask allows for a new one; a replaced file keeps its mode.
  kAsBefore,
  // Its owner's only: files 0600, directories 0700, whatever the umask, and
  // a replaced file that others could read is not any more.
  kOwnerOnly,
};

}  // namespace qx
