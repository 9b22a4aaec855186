// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/outbox/identity.h"

#include "common/config.h"
#include "platform/cp437.h"
#include "platform/run_error.h"

namespace qx::post {

// Completes the configured sender identity from the QUORAX setup. Address and name are filled
// independently, so a configured address can go out with the setup's name, and when both are
// configured the setup is not read at all. Setup values are code page 437 and are converted to
// match the UTF-8 ones.
IdentityConfig EffectiveIdentity(const PostConfig& config) {
  IdentityConfig identity = config.identity;
  if (!identity.address.empty() && !identity.name.empty()) return identity;
  try {
    const Config setup = ReadConfig(ConfigReader::kQuorax);
    if (identity.address.empty())
      identity.address = Cp437ToUtf8(setup.own_address);
    if (identity.name.empty()) identity.name = Cp437ToUtf8(setup.user_name);
  } catch (const RunError&) {
    // No installation configuration: only the configured values.
  }
  return identity;
}

}  // namespace qx::post
