// SPDX-License-Identifier: GPL-3.0-or-later
// The setup dialogue on the machine's 80x25 text screen, with keys from the
// machine: the form QUORAX's "Setup" entry hands over to, in its window.
#pragma once

#include "setup/setup_dialogue.h"

namespace qx {

class ScreenDialogue : public SetupDialogue {
 public:
  // Switches the machine to the cleared text mode.
  ScreenDialogue();
  void Say(std::string_view line) override;
  void Warn(std::string_view line) override;
  // The answer is typed after the question, on the same row when at least
  // 20 columns are left there, else on the next; it is as long as the rest
  // of that row allows. Backspace takes back a character, Enter ends the
  // answer, Esc ends the input; extended keys are passed over.
  std::optional<std::string> Ask(std::string_view question) override;
  // Waits for a key, so that the last lines stay readable.
  void Finish() override;
};

}  // namespace qx
