// SPDX-License-Identifier: GPL-3.0-or-later
// Where a program asks its questions: the terminal of a start by hand, or
// the machine's text screen (the setup program that QUORAX hands over to,
// the post office's first start).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qx {

class Dialogue {
 public:
  virtual ~Dialogue() = default;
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
