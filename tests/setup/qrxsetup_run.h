// SPDX-License-Identifier: GPL-3.0-or-later
// Test fixture: the real qrxsetup run on a scratch drive C, with its options
// as a shell command line or on a terminal of its own (a pseudo-terminal).
#pragma once

#include <string>

#include "tests/platform_files/scratch_drive.h"

namespace qx::testing {

class QrxsetupTest : public ScratchDrive {
 protected:
  // Runs `program` (the built qrxsetup unless told) with the arguments (a
  // shell command line), no input, its output in out_; returns the exit code.
  int Run(const std::string& arguments,
          const std::string& program = QX_QRXSETUP);

  // Runs qrxsetup without options on a terminal and types `typed` (lines
  // ending in "\n"; "\x04" at the start of a line ends the input). The
  // terminal's text (answers echoed) is in out_. Returns the exit code, or
  // -1 when the program had to be killed after 20 seconds.
  int RunOnTerminal(const std::string& typed);

  // Makes the scratch drive a complete drive C with default values.
  void CreateDrive();

  std::string out_;
};

}  // namespace qx::testing
