// SPDX-License-Identifier: GPL-3.0-or-later
// A second program on the machine of a test: attaches through QUORAX_PC (or
// creates its own machine) and does one thing, as a companion would.
//   machine_peer draw X Y COLOUR     selects 640x350 keeping the picture,
//                                    sets a pixel
//   machine_peer print ROW COL TEXT
//   machine_peer key TEXT            pushes each character as a key
//   machine_peer create              creates a machine of its own, prints
//                                    its path
//   machine_peer create-and-wait     the same, then waits to be killed
// A machine that cannot be attached ends the program with exit code 3 and the
// message on standard error; a number that is none, with exit code 2.
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/input.h"
#include "platform/machine.h"
#include "platform/text_screen.h"
#include "platform/video.h"

namespace {

// The whole of `text` as a decimal number, else nothing.
std::optional<int> Number(const char* text) {
  int value = 0;
  const char* end = text + std::strlen(text);
  const auto [stop, error] = std::from_chars(text, end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  std::string command = argv[1];
  try {
    if (command == "create" || command == "create-and-wait") {
      ::unsetenv("QUORAX_PC");
      std::printf("%s\n", qx::Machine::Get().path().c_str());
      std::fflush(stdout);
      while (command == "create-and-wait") ::pause();
      return 0;
    }
    qx::Machine& machine = qx::Machine::Get();
    if (machine.creator()) return 4;  // should have attached
    if (command == "draw" && argc == 5) {
      const std::optional<int> x = Number(argv[2]), y = Number(argv[3]),
                               colour = Number(argv[4]);
      if (!x || !y || !colour) return 2;
      qx::SetVideoMode(qx::VideoMode::kEga640x350, qx::Picture::kKeep);
      qx::PutPixel(*x, *y, *colour);
    } else if (command == "print" && argc == 5) {
      const std::optional<int> row = Number(argv[2]), column = Number(argv[3]);
      if (!row || !column) return 2;
      qx::Locate(*row, *column);
      qx::Print(argv[4], qx::LineEnd::kNone);
    } else if (command == "key" && argc == 3) {
      for (const char* c = argv[2]; *c != '\0'; ++c) {
        qx::PushKey(static_cast<unsigned char>(*c));
      }
    } else {
      return 2;
    }
  } catch (const std::runtime_error& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 3;
  }
  return 0;
}
