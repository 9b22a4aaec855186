// SPDX-License-Identifier: GPL-3.0-or-later
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>

#include "platform/host_child.h"
#include "platform/input.h"
#include "platform/machine.h"
#include "platform/video.h"
#include "platform/window/window.h"
#include "tests/support/test_machine.h"
#include "tests/window/xwd_image.h"

namespace qx {
namespace {

using namespace std::string_literals;

TEST(KeyDownBytes, GivesThePcKeys) {
  struct Case {
    int32_t key;
    uint16_t mods;
    std::string bytes;
  };
  const Case cases[] = {
      {SDLK_UP, 0, "\0\x48"s},
      {SDLK_DOWN, 0, "\0\x50"s},
      {SDLK_LEFT, 0, "\0\x4B"s},
      {SDLK_RIGHT, 0, "\0\x4D"s},
      {SDLK_HOME, 0, "\0\x47"s},
      {SDLK_END, 0, "\0\x4F"s},
      {SDLK_F1, 0, "\0\x3B"s},
      {SDLK_F10, 0, "\0\x44"s},
      {SDLK_RETURN, 0, "\r"},
      {SDLK_KP_ENTER, 0, "\r"},
      {SDLK_ESCAPE, 0, "\x1B"},
      {SDLK_TAB, 0, "\t"},
      {SDLK_BACKSPACE, 0, "\b"},
      {SDLK_b, KMOD_LCTRL, "\x02"},
      {SDLK_f, KMOD_RCTRL, "\x06"},
      // Alt+Enter switches full screen and types nothing.
      {SDLK_RETURN, KMOD_LALT, ""},
      // Letters come as text input; AltGr (Ctrl+Alt) types text too.
      {SDLK_a, 0, ""},
      {SDLK_q, KMOD_LCTRL | KMOD_LALT, ""},
      // The keypad moves with Num Lock off and types digits with it on.
      {SDLK_KP_8, 0, "\0\x48"s},
      {SDLK_KP_8, KMOD_NUM, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeyDownBytes(c.key, c.mods), c.bytes) << SDL_GetKeyName(c.key);
  }
}

uint32_t Rgb24(const Rgb& c) {
  return (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
}

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

// The window's picture: the box of pixels that are not the black root.
Rect PictureBox(const test::XwdImage& image) {
  int x0 = image.width, y0 = image.height, x1 = -1, y1 = -1;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.At(x, y) == 0) continue;
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
  }
  if (x1 < 0) return {};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

void Xdotool(const std::string& args);

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateTestMachine();
    ASSERT_TRUE(OpenWindow())
        << "no window on DISPLAY=" << std::getenv("DISPLAY");
  }

  // Pumps the window until the display shows a picture whose top-left pixel
  // has the colour given, then returns the screenshot.
  test::XwdImage Shot(uint32_t top_left, Rect& box) {
    test::XwdImage image;
    for (int attempt = 0; attempt < 40; ++attempt) {
      const auto until =
          std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
      while (std::chrono::steady_clock::now() < until) {
        Machine::Get().Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      std::string error;
      if (!test::CaptureRoot(image, error)) {
        ADD_FAILURE() << error;
        return image;
      }
      box = PictureBox(image);
      if (box.w > 0 && image.At(box.x, box.y) == top_left) return image;
    }
    ADD_FAILURE() << "the window never showed the picture";
    return image;
  }

  // The EGA screen in one colour, shown, no key waiting, and the pointer in
  // the window, so that keys go to it (there is no window manager).
  Rect ShowColourWithThePointerInside(int colour) {
    SetVideoMode(VideoMode::kEga640x350, Picture::kClear);
    FillRect(0, 0, 639, 349, colour);
    Rect box;
    Shot(Rgb24(kEgaPalette[colour]), box);
    ClearKeys();
    Xdotool("mousemove " + std::to_string(box.x + box.w / 2) + " " +
            std::to_string(box.y + box.h / 2));
    return box;
  }
};

TEST_F(WindowTest, ShowsTheEgaPictureAtFourToThreeWithoutBlending) {
  SetVideoMode(VideoMode::kEga640x350, Picture::kClear);
  FillRect(0, 0, 319, 349, 4);
  FillRect(320, 0, 639, 349, 14);
  for (int y = 100; y < 110; ++y) DrawLine(0, y, 639, y, y % 2 == 0 ? 2 : 5);

  Rect box;
  const test::XwdImage image = Shot(Rgb24(kEgaPalette[4]), box);
  ASSERT_GT(box.w, 0);
  EXPECT_NEAR(box.w * 3, box.h * 4, 4) << box.w << "x" << box.h;
  EXPECT_EQ(image.At(box.x + box.w / 4, box.y + box.h / 2),
            Rgb24(kEgaPalette[4]));
  EXPECT_EQ(image.At(box.x + box.w * 3 / 4, box.y + box.h / 2),
            Rgb24(kEgaPalette[14]));

  // Nearest-neighbour scaling: the one-pixel stripes keep their colours and
  // no pixel anywhere is a blend of two.
  const std::set<uint32_t> palette = {
      Rgb24(kEgaPalette[2]), Rgb24(kEgaPalette[4]), Rgb24(kEgaPalette[5]),
      Rgb24(kEgaPalette[14])};
  std::set<uint32_t> stripe_colours;
  for (int y = box.y; y < box.y + box.h; ++y) {
    for (int x = box.x; x < box.x + box.w; ++x) {
      ASSERT_TRUE(palette.count(image.At(x, y)))
          << "blended pixel at " << x << "," << y;
    }
  }
  const int stripe_top = box.y + 100 * box.h / 350;
  const int stripe_bottom = box.y + 110 * box.h / 350;
  for (int y = stripe_top; y < stripe_bottom; ++y)
    stripe_colours.insert(image.At(box.x + 5, y));
  EXPECT_TRUE(stripe_colours.count(Rgb24(kEgaPalette[2])));
  EXPECT_TRUE(stripe_colours.count(Rgb24(kEgaPalette[5])));
}

TEST_F(WindowTest, ShowsTheVgaPictureThroughTheDac) {
  SetVideoMode(VideoMode::kVga320x200, Picture::kClear);
  SetDacRegister(1, 63, 0, 0);
  SetDacRegister(2, 0, 63, 32);
  uint8_t* memory = VgaMemory();
  for (int i = 0; i < kVgaWidth * kVgaHeight; ++i)
    memory[i] = i < kVgaWidth * 100 ? 1 : 2;

  Rect box;
  const test::XwdImage image = Shot(0xFF0000, box);
  ASSERT_GT(box.w, 0);
  EXPECT_NEAR(box.w * 3, box.h * 4, 4) << box.w << "x" << box.h;
  EXPECT_EQ(image.At(box.x + box.w / 2, box.y + box.h / 4), 0xFF0000u);
  EXPECT_EQ(image.At(box.x + box.w / 2, box.y + box.h * 3 / 4), 0x00FF82u);
}

TEST_F(WindowTest, ShowsTextModeCellsInTheFont) {
  SetVideoMode(VideoMode::kText80x25, Picture::kClear);
  MachineState& state = Machine::Get().state();
  for (auto& row : state.text) {
    for (TextCell& cell : row) cell = TextCell{' ', 15, 1, 0};
  }
  state.text[0][0] = TextCell{219, 14, 1, 0};  // full block

  Rect box;
  const test::XwdImage image = Shot(Rgb24(kEgaPalette[14]), box);
  ASSERT_GT(box.w, 0);
  const int cell_w = box.w / 80;
  const int cell_h = box.h / 25;
  EXPECT_EQ(image.At(box.x + cell_w / 2, box.y + cell_h / 2),
            Rgb24(kEgaPalette[14]));
  EXPECT_EQ(image.At(box.x + cell_w * 3 / 2, box.y + cell_h / 2),
            Rgb24(kEgaPalette[1]));
}

bool HaveXdotool() {
  return std::system("command -v xdotool >/dev/null 2>&1") == 0;
}

void Xdotool(const std::string& args) {
  ASSERT_EQ(std::system(("xdotool " + args).c_str()), 0) << args;
}

std::string ReadKeysFor(std::chrono::milliseconds time, size_t wanted) {
  std::string keys;
  const auto until = std::chrono::steady_clock::now() + time;
  while (keys.size() < wanted && std::chrono::steady_clock::now() < until) {
    keys += ReadKeyNoWait();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return keys;
}

// Idle, a program polling for keys sleeps in the window's event wait and
// presents nothing new; a change to the screen is presented at once.
TEST_F(WindowTest, IdlePollsSleepAndPresentOnlyChanges) {
  SetVideoMode(VideoMode::kEga640x350, Picture::kClear);
  FillRect(0, 0, 639, 349, 1);
  Rect box;
  Shot(Rgb24(kEgaPalette[1]), box);
  auto* window = dynamic_cast<SdlWindow*>(Machine::Get().front_end());
  ASSERT_NE(window, nullptr);
  ClearKeys();

  const uint64_t presents_before = window->presents();
  int polls = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (std::chrono::steady_clock::now() < until) {
    ReadKeyNoWait();
    ++polls;
  }
  EXPECT_LT(polls, 100);  // a millisecond's sleep per poll made about 1,000
  EXPECT_EQ(window->presents(), presents_before);

  FillRect(0, 0, 639, 349, 2);
  const auto shown_until =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
  while (window->presents() == presents_before &&
         std::chrono::steady_clock::now() < shown_until) {
    ReadKeyNoWait();
  }
  EXPECT_EQ(window->presents(), presents_before + 1);
  Shot(Rgb24(kEgaPalette[2]), box);
}

// A key read moves the activity count but changes no pixel; the look it
// causes presents nothing, and the drawing that answers the key is still
// presented at the next pump instead of a frame later.
TEST_F(WindowTest, ALookThatPresentsNothingDoesNotHoldTheNextChangeBack) {
  SetVideoMode(VideoMode::kEga640x350, Picture::kClear);
  FillRect(0, 0, 639, 349, 1);
  Rect box;
  Shot(Rgb24(kEgaPalette[1]), box);
  auto* window = dynamic_cast<SdlWindow*>(Machine::Get().front_end());
  ASSERT_NE(window, nullptr);
  ClearKeys();
  // Well past the frame of the last present.
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  const uint64_t presents_before = window->presents();

  PushKey('x');
  ASSERT_EQ(ReadKeyNoWait(), "x");
  Machine::Get().Pump();
  EXPECT_EQ(window->presents(), presents_before);

  FillRect(0, 0, 639, 349, 2);
  Machine::Get().Pump();
  EXPECT_EQ(window->presents(), presents_before + 1);
  Shot(Rgb24(kEgaPalette[2]), box);
}

// While the window waits for a companion, the companion's drawing is shown
// and the window's keys reach it; its end ends the wait.
TEST_F(WindowTest, ShowsAndFeedsACompanionWhileWaitingForIt) {
  if (!HaveXdotool()) GTEST_SKIP() << "xdotool not installed";
  const Rect box = ShowColourWithThePointerInside(1);

  // Beside the wait: once the companion has drawn, look at the display
  // until it shows the drawing, then type the key the companion waits for.
  bool shown = false;
  std::thread watcher([&] {
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const volatile uint8_t& corner = Machine::Get().state().ega[0][0];
    while (corner != 4 && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    test::XwdImage image;
    std::string error;
    while (!shown && std::chrono::steady_clock::now() < until) {
      shown = test::CaptureRoot(image, error) &&
              image.At(box.x, box.y) == Rgb24(kEgaPalette[4]);
    }
    EXPECT_EQ(std::system("xdotool key x"), 0);
  });
  const int status = RunOnMachine(QX_WINDOW_COMPANION, {});
  watcher.join();
  EXPECT_TRUE(shown) << "the companion's drawing was not shown";
  EXPECT_EQ(status, 'x');
}

TEST_F(WindowTest, TurnsKeysAndButtonsIntoMachineInput) {
  if (!HaveXdotool()) GTEST_SKIP() << "xdotool not installed";
  const Rect box = ShowColourWithThePointerInside(3);
  // In the background: xdotool types "ä" through a key it maps for the
  // moment, so the window has to read the event while the mapping holds.
  Xdotool("key Up Return ctrl+b Escape && xdotool type --delay 30 'aä' &");
  EXPECT_EQ(ReadKeysFor(std::chrono::seconds(3), 7),
            "\0\x48\r\x02\x1B"
            "a\x84"s);

  Xdotool("mousedown 1");
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!MouseLeft() && std::chrono::steady_clock::now() < until)
    ReadKeyNoWait();
  EXPECT_TRUE(MouseLeft());
  // The press put the window into relative mode: motion adds to the driver
  // position, scaled from window pixels to the driver's 640 by 350 units.
  const int x_before = MouseX();
  const int y_before = MouseY();
  Xdotool("mousemove_relative -- " + std::to_string(box.w / 8) + " 0");
  while (MouseX() == x_before && std::chrono::steady_clock::now() < until)
    ReadKeyNoWait();
  EXPECT_NEAR(MouseX() - x_before, 80, 2);
  EXPECT_EQ(MouseY(), y_before);
  Xdotool("mouseup 1");
  // The press was read: the pause after it ends it, and the released button
  // reads as up.
  while (MouseLeft() &&
         std::chrono::steady_clock::now() < until + std::chrono::seconds(2)) {
    WaitSeconds(0.01);
  }
  EXPECT_FALSE(MouseLeft());

  // A quick click whose press and release reach the window in one pump
  // still reads as one press.
  Xdotool("click 1");
  const auto click_until =
      std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!MouseLeft() && std::chrono::steady_clock::now() < click_until)
    ReadKeyNoWait();
  EXPECT_TRUE(MouseLeft());
  WaitSeconds(0.01);
  EXPECT_FALSE(MouseLeft());
}

}  // namespace
}  // namespace qx
