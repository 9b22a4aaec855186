// SPDX-License-Identifier: GPL-3.0-or-later
// A companion for the window tests: attached to the machine of QUORAX_PC, it
// fills the 640x350 screen with colour 4, waits for a key and ends with the
// key's byte as its exit code.
#include <string>

#include "platform/input.h"
#include "platform/video.h"

int main() {
  qx::FillRect(0, 0, 639, 349, 4);
  const std::string key = qx::WaitKey();
  return key.empty() ? 1 : static_cast<unsigned char>(key[0]);
}
