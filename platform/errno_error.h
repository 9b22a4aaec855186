// SPDX-License-Identifier: GPL-3.0-or-later
// The runtime's error number for a failed host file operation, shared by the
// DOS file layer and the host file helpers.
#pragma once

#include "platform/run_error.h"

namespace qx {

// For a failed open, create or delete: 53 missing file, 76 missing
// directory, 64 bad name, 61 full disk, otherwise 70.
ErrorNo OpenErrorOf(int error);

// For a failed write, sync or close: 61 full disk, otherwise 57.
ErrorNo WriteErrorOf(int error);

}  // namespace qx
