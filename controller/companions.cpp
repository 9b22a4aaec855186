// SPDX-License-Identifier: GPL-3.0-or-later
#include "controller/companions.h"

#include "platform/child.h"

namespace qx {

// Hands the command line on unchanged; RunChild's outcome is not examined.
void ChildCompanions::Run(const std::string& command_line) {
  RunChild(command_line);
}

}  // namespace qx
