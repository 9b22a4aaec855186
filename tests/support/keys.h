// SPDX-License-Identifier: GPL-3.0-or-later
// Keys as the keyboard delivers them (one character, or "\0" + scan code),
// for PushKeys and the input steps of screen tests.
#pragma once

#include <string>

#include "platform/keys.h"

namespace qx::testing {

inline const std::string kUp = ExtendedKey(kScanUp);
inline const std::string kDown = ExtendedKey(kScanDown);
inline const std::string kLeft = ExtendedKey(kScanLeft);
inline const std::string kRight = ExtendedKey(kScanRight);
inline const std::string kEnter = kEnterKey;
inline const std::string kEsc = kEscapeKey;
inline const std::string kTab = kTabKey;

}  // namespace qx::testing
