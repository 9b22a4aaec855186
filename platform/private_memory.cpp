// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/private_memory.h"

#include <sys/prctl.h>
#include <sys/resource.h>

namespace qx {

void KeepMemoryPrivate() {
  ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
  struct rlimit core {};
  // The hard limit is kept, so a started program can raise its soft limit again; if unreadable,
  // both become 0.
  if (::getrlimit(RLIMIT_CORE, &core) != 0) core.rlim_max = 0;
  core.rlim_cur = 0;
  ::setrlimit(RLIMIT_CORE, &core);
}

}  // namespace qx
