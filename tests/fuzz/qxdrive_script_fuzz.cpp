// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary session scripts for qxdrive's parser: a script is either
// accepted or refused with a ScriptError naming a line of the input; no other
// exception escapes, and every number of an accepted line is one its command
// can use as it stands.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "tools/qxdrive/key_names.h"
#include "tools/qxdrive/script.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckLine(const qx::ScriptLine& line, int line_count) {
  Check(line.number >= 1 && line.number <= line_count);
  for (int skip = 0; skip < 4; ++skip) qx::TextArgument(line, skip);
  const std::string& c = line.command;
  if (c == "key") {
    for (const std::string& name : line.args)
      Check(qx::KeyBytes(name).has_value());
  } else if (c == "expect-pixel") {
    const int x = qx::IntArgument(line, 0);
    const int y = qx::IntArgument(line, 1);
    const int colour = qx::IntArgument(line, 2);
    Check(x >= 0 && x < 640 && y >= 0 && y < 350 && colour >= 0 &&
          colour <= 255);
  } else if (c == "expect-text") {
    const int row = qx::IntArgument(line, 0);
    const int column = qx::IntArgument(line, 1);
    Check(row >= 1 && row <= 25 && column >= 1 && column <= 80);
  } else if (c == "expect-exit") {
    const int code = qx::IntArgument(line, 0);
    Check(code >= 0 && code <= 255);
  } else if (c == "expect-beeps") {
    Check(qx::IntArgument(line, 0) >= 0);
  } else if (c == "mouse") {
    qx::IntArgument(line, 0);
    qx::IntArgument(line, 1);
  } else if (c == "sleep-virtual") {
    const double seconds = qx::NumberArgument(line, 0);
    Check(seconds >= 0 && seconds <= 86400);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  int line_count = 1;
  for (char ch : text) line_count += ch == '\n';
  std::vector<qx::ScriptLine> lines;
  try {
    lines = qx::ParseScript(text);
  } catch (const qx::ScriptError& error) {
    Check(error.line() >= 1 && error.line() <= line_count);
    return 0;
  }
  for (const qx::ScriptLine& line : lines) CheckLine(line, line_count);
  return 0;
}
