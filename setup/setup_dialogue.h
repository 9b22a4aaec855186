// SPDX-License-Identifier: GPL-3.0-or-later
// Where the setup program talks to the user: the terminal of a start by hand,
// or the machine's text screen when QUORAX hands over to it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qx {

class SetupDialogue {
 public:
  virtual ~SetupDialogue() = default;
  // A line of information (code page 437).
  virtual void Say(std::string_view line) = 0;
  // A line saying what is wrong or refused.
  virtual void Warn(std::string_view line) = 0;
  // Shows the question and reads one answer (code page 437). nullopt when
  // the user ends the input (end of input, or Esc on the screen): the
  // caller then writes nothing.
  virtual std::optional<std::string> Ask(std::string_view question) = 0;
  // Called once at the end, after the last line: lets the user read it
  // where nothing else would keep it shown.
  virtual void Finish() {}
};

}  // namespace qx
