// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary command tails and board-state files for the renderer. The first
// byte chooses: even, the rest is a command tail; odd, the rest is the
// board-state file for "/TEMP" (bit 1 clear) or "/TEMPCLEAR" (bit 1 set).
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/machine.h"
#include "platform/run_error.h"
#include "platform/video.h"
#include "renderer/qxboard.h"
#include "tests/support/test_machine.h"

namespace {

struct Drive {
  std::filesystem::path root;
  Drive() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "qxboard-fuzz-XXXXXX")
            .string();
    if (mkdtemp(pattern.data()) == nullptr) abort();
    root = pattern;
    setenv("QUORAX_DRIVE_C", root.c_str(), 1);
    std::ofstream(root / "Quorax.cfg", std::ios::binary)
        << "C:\\XP\\\r\na@b.c\r\nName\r\nC:\\\r\n";
    std::ofstream(root / "QRXSETUP.SET", std::ios::binary) << "1,7,6,15,0\r\n";
    qx::CreateTestMachine();
  }
  ~Drive() { std::filesystem::remove_all(root); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Drive drive;
  if (size == 0) return 0;
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    if ((data[0] & 1) == 0) {
      qx::RunQxboard(rest);
    } else {
      std::ofstream(drive.root / "QUORAX.tmp", std::ios::binary) << rest;
      qx::RunQxboard((data[0] & 2) ? "/TEMPCLEAR" : "/TEMP");
    }
  } catch (const qx::RunError&) {
    // A run-time error is a normal end of a run.
  }
  return 0;
}
