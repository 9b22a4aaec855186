// Keys as the keyboard delivers them (one character, or "\0" + scan code),
// for PushKeys and the input steps of screen tests.
#pragma once

#include <string>

namespace qx::testing {

inline const std::string kUp = std::string(1, '\0') + "H";
inline const std::string kDown = std::string(1, '\0') + "P";
inline const std::string kLeft = std::string(1, '\0') + "K";
inline const std::string kRight = std::string(1, '\0') + "M";
inline const std::string kEnter = "\r";
inline const std::string kEsc = "\x1b";
inline const std::string kTab = "\t";

}  // namespace qx::testing
