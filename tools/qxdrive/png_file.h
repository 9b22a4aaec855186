// SPDX-License-Identifier: GPL-3.0-or-later
// Screenshots: a frame written as an RGB PNG file.
#pragma once

#include <string>

#include "platform/window/frame.h"

namespace qx {

// Writes the frame to the host path (replacing it); returns false with a
// reason in error when the file cannot be written.
bool WritePng(const std::string& path, const Frame& frame, std::string& error);

// Reads a PNG file (any colour type) into the frame as opaque RGB; returns
// false with a reason in error when it cannot be read.
bool ReadPng(const std::string& path, Frame& frame, std::string& error);

// Describes where two frames differ ("" when they are equal): the size, or
// the number of differing pixels and the first of them.
std::string FrameDifference(const Frame& expected, const Frame& actual);

}  // namespace qx
