// SPDX-License-Identifier: GPL-3.0-or-later
// The state of one QUORAX run: the game, the configuration, the mail, and the
// door to the companions. Every operation of the controller takes this.
#pragma once

#include <string>

#include "common/config.h"
#include "controller/companions.h"
#include "controller/game_state.h"

namespace qx {

struct Controller {
  GameState game;
  Config config;
  std::string mail_path;  // the Mail file, a DOS path
  Companions* companions = nullptr;

  // Runs InstallDir + the given program and tail, e.g. "QXBOARD.EXE /TEMP";
  // after a run that read the board-state file its lock is released.
  void RunCompanion(const std::string& program_and_tail);
};

}  // namespace qx
