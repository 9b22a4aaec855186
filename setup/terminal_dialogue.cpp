// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/terminal_dialogue.h"

#include "platform/console.h"

namespace qx {

// Passes the dialogue on to the console functions; Ask prints the prompt without ending its line
// and turns a failed read into nullopt, which callers take as the end of input.
void TerminalDialogue::Say(std::string_view line) { ConsoleLine(line); }

void TerminalDialogue::Warn(std::string_view line) { ErrorLine(line); }

std::optional<std::string> TerminalDialogue::Ask(std::string_view question) {
  ConsoleText(question);
  std::string answer;
  if (!ConsoleReadLine(answer)) {
    ConsoleLine("");  // ends the prompt's line
    return std::nullopt;
  }
  return answer;
}

}  // namespace qx
