// SPDX-License-Identifier: GPL-3.0-or-later
// qxdemo_input: a small program on the machine that shows what reaches it:
// the last key, the typed text, the mouse driver position and buttons. The
// session driver's own test drives it.
//
// Keys: printable characters add to the text, Backspace removes one; F1
// beeps; F2 shows a 320x200 colour ramp, F3 text mode, F4 the 640x350 screen
// again; F5 runs this program as a companion ("/KIND") that takes a moment
// and leaves a line behind; F6 shows a line a moment later (real time)
// while it goes on polling, as news from outside would come; Esc ends with
// the number of keys read (Esc included) as the exit code.
//
// Left button: counted once per poll while held, then a 0.15 s pause, the
// way the game's menus take it. Right button: shown as held or free.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "platform/child.h"
#include "platform/input.h"
#include "platform/machine.h"
#include "platform/run_error.h"
#include "platform/text_screen.h"
#include "platform/video.h"

namespace {

constexpr int kBackground = 1;
constexpr int kMarker = 14;

struct Demo {
  std::string last_key = "-";
  std::string text;
  int keys = 0;
  int left_clicks = 0;
  bool right = false;
  int marker_x = -1;
  int marker_y = -1;
  bool companion_ran = false;
  // When the line of F6 is due, while one is.
  std::optional<std::chrono::steady_clock::time_point> later;
};

void Line(int row, const std::string& text) {
  qx::Locate(row, 1);
  std::string padded = text;
  padded.resize(qx::kTextColumns - 1, ' ');
  qx::Print(padded, qx::LineEnd::kNone);
}

void DrawMarker(Demo& demo) {
  if (demo.marker_x >= 0)
    qx::PutPixel(demo.marker_x, demo.marker_y, kBackground);
  demo.marker_x = qx::MouseX();
  demo.marker_y = qx::MouseY();
  qx::PutPixel(demo.marker_x, demo.marker_y, kMarker);
}

void ShowMouse(Demo& demo) {
  char line[80];
  std::snprintf(line, sizeof line, "Maus: %d,%d", qx::MouseX(), qx::MouseY());
  Line(7, line);
  std::snprintf(line, sizeof line, "Klicks links: %d", demo.left_clicks);
  Line(8, line);
  Line(9, demo.right ? "Rechts: gedr\x81"
                       "ckt"
                     : "Rechts: frei");
  // A red square while the right button is held.
  qx::FillRect(600, 300, 619, 319, demo.right ? 4 : kBackground);
  DrawMarker(demo);
}

void ShowAll(Demo& demo) {
  qx::FillRect(0, 0, qx::kScreenWidth - 1, qx::kScreenHeight - 1, kBackground);
  qx::SetTextColour(15, kBackground);
  Line(1, "QXDEMO INPUT");
  Line(3, "Taste: " + demo.last_key);
  Line(4, "Tasten: " + std::to_string(demo.keys));
  Line(5, "Text: " + demo.text);
  if (demo.companion_ran) Line(12, "Begleiter fertig");
  demo.marker_x = -1;
  ShowMouse(demo);
}

// The extended key of function key n.
std::string F(int n) { return std::string{'\0', static_cast<char>(58 + n)}; }

std::string Describe(const std::string& key) {
  if (key.size() == 2)
    return "0+" + std::to_string(static_cast<unsigned char>(key[1]));
  const unsigned char ch = static_cast<unsigned char>(key[0]);
  std::string out = std::to_string(ch);
  if (ch >= 32) out += " " + key;
  return out;
}

void ShowVgaRamp() {
  qx::SetVideoMode(qx::VideoMode::kVga320x200, qx::Picture::kClear);
  for (int i = 0; i < 64; ++i) qx::SetDacRegister(i, i, 0, 63 - i);
  uint8_t* memory = qx::VgaMemory();
  for (int y = 0; y < qx::kVgaHeight; ++y) {
    for (int x = 0; x < qx::kVgaWidth; ++x)
      memory[y * qx::kVgaWidth + x] = x / 5;
  }
}

int Companion() {
  // Long enough that a driver which does not wait for companions notices.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  qx::SetTextColour(14, kBackground);
  qx::Locate(12, 1);
  qx::Print("Begleiter fertig", qx::LineEnd::kNone);
  return 0;
}

int Main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "/KIND") return Companion();
  Demo demo;
  qx::SetVideoMode(qx::VideoMode::kEga640x350, qx::Picture::kClear);
  ShowAll(demo);
  while (true) {
    const std::string key = qx::ReadKeyNoWait();
    if (!key.empty()) {
      ++demo.keys;
      demo.last_key = Describe(key);
      if (key == "\x1B") return demo.keys & 255;
      if (key == "\b") {
        if (!demo.text.empty()) demo.text.pop_back();
      } else if (key == F(1)) {
        qx::Beep();
      } else if (key == F(2)) {
        ShowVgaRamp();
        continue;
      } else if (key == F(3)) {
        qx::SetVideoMode(qx::VideoMode::kText80x25, qx::Picture::kClear);
        qx::SetTextColour(7, 0);
        qx::Locate(1, 1);
        qx::Print("TEXTMODUS", qx::LineEnd::kNewLine);
        continue;
      } else if (key == F(4)) {
        qx::SetVideoMode(qx::VideoMode::kEga640x350, qx::Picture::kClear);
      } else if (key == F(5)) {
        qx::RunChild(std::filesystem::read_symlink("/proc/self/exe").string() +
                     " /KIND");
        demo.companion_ran = true;
      } else if (key == F(6)) {
        demo.later =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(700);
      } else if (key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32) {
        demo.text += key;
      }
      if (qx::CurrentVideoMode() == qx::VideoMode::kEga640x350) ShowAll(demo);
      continue;
    }
    if (qx::CurrentVideoMode() != qx::VideoMode::kEga640x350) continue;
    if (demo.later && std::chrono::steady_clock::now() >= *demo.later) {
      demo.later.reset();
      Line(13, "Sp\x84ter da");
    }
    if (qx::MouseX() != demo.marker_x || qx::MouseY() != demo.marker_y)
      ShowMouse(demo);
    if (qx::MouseLeft()) {
      ++demo.left_clicks;
      ShowMouse(demo);
      qx::WaitSeconds(0.15);
    }
    if (qx::MouseRight() != demo.right) {
      demo.right = qx::MouseRight();
      ShowMouse(demo);
    }
  }
}

}  // namespace

int main(int argc, char** argv) { return qx::RunProgram(Main, argc, argv); }
