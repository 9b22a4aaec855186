// SPDX-License-Identifier: GPL-3.0-or-later
// The state of one QUORAX run: the game, the configuration, the mail, and the
// door to the companions. Every operation of the controller takes this.
#pragma once

#include <string>

#include "board_screen/board_state_hand_over.h"
#include "board_screen/companion_command.h"
#include "common/config.h"
#include "controller/companions.h"
#include "controller/game_state.h"

namespace qx {

struct Controller {
  GameState game;
  Config config;
  std::string mail_path;  // the Mail file, a DOS path
  Companions* companions = nullptr;

  // Runs InstallDir + the command and waits for it to end.
  void RunCompanion(const CompanionCommand& command);
  // The same for a command that reads the board-state file, with the
  // hand-over of that file; its lock ends with the run.
  void RunCompanion(BoardStateCommand command, BoardStateHandOver hand_over);
};

}  // namespace qx
