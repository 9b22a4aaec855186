// Screenshots: a frame written as an RGB PNG file.
#pragma once

#include <string>

#include "platform/window/frame.h"

namespace qx {

// Writes the frame to the host path (replacing it); returns false with a
// reason in error when the file cannot be written.
bool WritePng(const std::string& path, const Frame& frame, std::string& error);

}  // namespace qx
