// SPDX-License-Identifier: GPL-3.0-or-later
// The post office's first start, on its own screen: where drive C or its
// setup is missing, the setup questions of qrxsetup (run on this machine,
// which makes the drive), then the mail account's questions into post.conf,
// then the check of the servers, its lines on the screen.
#pragma once

#include <string>

#include "post/config.h"

namespace qx::post {

// Drive C as the post office finds it.
enum class DriveState {
  kReady,     // its folder, and C:\Quorax.cfg in it
  kMissing,   // no folder for drive C
  kNotSetUp,  // the folder without C:\Quorax.cfg
};
DriveState FindDriveState();

// What the list says of a drive that is not ready (code page 437): which
// folder, and that E sets it up.
std::string NotReadyText(DriveState state);

enum class FirstStartEnd {
  kChecked,      // set up, and every part of the check works
  kCheckFailed,  // set up, but the check found something that does not work
  kLeft,         // the user left it, or the setup did not end well
};

struct FirstStartResult {
  FirstStartEnd end = FirstStartEnd::kLeft;
  std::string status;  // for the list's status line (code page 437)
};

// Asks and sets up as far as the user goes. `config` is read again from its
// file once the account's questions wrote it; a post.conf that is there
// already is never asked for nor written, only checked.
FirstStartResult RunFirstStart(PostConfig& config);

}  // namespace qx::post
