// SPDX-License-Identifier: GPL-3.0-or-later
// The setup dialogue on the host terminal: questions on standard output,
// answers from standard input, warnings on standard error.
#pragma once

#include "common/dialogue.h"

namespace qx {

class TerminalDialogue : public Dialogue {
 public:
  void Say(std::string_view line) override;
  void Warn(std::string_view line) override;
  std::optional<std::string> Ask(std::string_view question) override;
};

}  // namespace qx
