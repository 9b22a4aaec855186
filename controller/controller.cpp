// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/controller.h"

namespace qx {

void Controller::RunCompanion(const CompanionCommand& command) {
  companions->Run(config.install_dir + command.text());
}

void Controller::RunCompanion(BoardStateCommand command,
                              [[maybe_unused]] BoardStateHandOver hand_over) {
  companions->Run(config.install_dir + CommandText(command));
  // The hand-over ends with this call: the file has been read and deleted,
  // and the next run on the drive may write its own.
}

}  // namespace qx
