// SPDX-License-Identifier: GPL-3.0-or-later
// An arbitrary setup settings file for both companions: QXSTART draws the
// empty board with its square colours, QXBOARD the starting position and one
// piece with its piece colours. A bad colour ends a run with error 5 only.
// The input up to the first 0 byte is the file; the rest, if any, is the
// renderer's single-piece command tail.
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
#include "starter/starter.h"
#include "tests/support/test_machine.h"

namespace {

struct Drive {
  std::filesystem::path root;
  Drive() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "qx-settings-fuzz-XXXXXX")
            .string();
    if (mkdtemp(pattern.data()) == nullptr) abort();
    root = pattern;
    setenv("QUORAX_DRIVE_C", root.c_str(), 1);
    std::ofstream(root / "Quorax.cfg", std::ios::binary)
        << "C:\\XP\\\r\na@b.c\r\nName\r\nC:\\\r\n\r\n";
    qx::CreateTestMachine();
  }
  ~Drive() { std::filesystem::remove_all(root); }
};

// A run may end on a bad colour or a short file; with `board_file` also on
// the missing board-state file of a "/TEMP" tail.
void Run(int (*program)(std::string_view), std::string_view tail,
         bool board_file = false) {
  try {
    program(tail);
  } catch (const qx::RunError& error) {
    if (error.code() == 53 && board_file) return;
    if (error.code() != 5 && error.code() != 62) abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Drive drive;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\0');
  std::ofstream(drive.root / "QRXSETUP.SET", std::ios::binary | std::ios::trunc)
      << input.substr(0, split);
  Run(qx::RunStarter, "/NEWGAME");
  Run(qx::RunQxboard, "/KOMPLETT");
  if (split != std::string::npos && split + 1 < size) {
    Run(qx::RunQxboard, std::string_view(input).substr(split + 1), true);
  }
  return 0;
}
