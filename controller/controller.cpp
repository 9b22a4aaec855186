// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/controller.h"

#include "controller/board_display.h"

namespace qx {

// The lock is released only after Run returns, so the reader has finished with the file.
void Controller::RunCompanion(const std::string& program_and_tail) {
  companions->Run(config.install_dir + program_and_tail);
  if (ReadsBoardState(program_and_tail)) EndBoardStateHandOver();
}

}  // namespace qx
