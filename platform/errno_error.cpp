// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/errno_error.h"

#include <cerrno>

namespace qx {

// Maps errno values to the runtime's error numbers, separately for opening and for writing; an
// exhausted quota counts as a full disk in both.
ErrorNo OpenErrorOf(int error) {
  switch (error) {
    case ENOENT:
      return ErrorNo::kFileNotFound;
    case ENOTDIR:
      return ErrorNo::kPathNotFound;
    case ENAMETOOLONG:
      return ErrorNo::kBadFileName;
    case ENOSPC:
    case EDQUOT:
      return ErrorNo::kDiskFull;
    default:
      return ErrorNo::kAccessDenied;
  }
}

// Anything but lack of space is taken as a device fault.
ErrorNo WriteErrorOf(int error) {
  return error == ENOSPC || error == EDQUOT ? ErrorNo::kDiskFull
                                            : ErrorNo::kDeviceIo;
}

}  // namespace qx
