// SPDX-License-Identifier: GPL-3.0-or-later
// A dialogue on the machine's 80x25 text screen, with keys from the machine:
// the setup questions in QUORAX's window, the post office's first start.
#pragma once

#include "common/dialogue.h"

namespace qx {

class ScreenDialogue : public Dialogue {
 public:
  // Switches the machine to the cleared text mode.
  ScreenDialogue();
  // A line longer than the screen breaks after a blank, onto the next rows.
  void Say(std::string_view line) override;
  void Warn(std::string_view line) override;
  // The answer is typed after the question, on the same row when at least
  // 20 columns are left there, else on the next; it is as long as the rest
  // of that row allows. Backspace takes back a character, Enter ends the
  // answer, Esc ends the input; extended keys are passed over.
  std::optional<std::string> Ask(std::string_view question) override;
  // The same, each character shown as "*" (a password).
  std::optional<std::string> AskSecret(std::string_view question);
  // Waits for a key, so that the last lines stay readable.
  void Finish() override;

 private:
  std::optional<std::string> Read(std::string_view question, bool hidden);
};

}  // namespace qx
