// SPDX-License-Identifier: GPL-3.0-or-later
// Who the post office sends as: the configured address and name, else what
// the setup program wrote into C:\Quorax.cfg.
#pragma once

#include "post/config.h"

namespace qx::post {

// UTF-8. A value missing in both places stays empty.
IdentityConfig EffectiveIdentity(const PostConfig& config);

}  // namespace qx::post
