// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL2 window: shows the machine's screen and turns keyboard, mouse and
// window events into keys, mouse driver movements and buttons.
#pragma once

#include <cstdint>
#include <string>

#include "platform/machine.h"
#include "platform/window/frame.h"
#include "platform/window/pacing.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace qx {

class SdlWindow : public FrontEnd {
 public:
  // Opens the window; throws std::runtime_error with a German text (code
  // page 437) when SDL has no display.
  SdlWindow();
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Handles pending events; presents a change when about 16 ms have passed
  // since the last present. Closing the window ends the program here.
  void Pump() override;
  // Blocks in SDL's event wait until an event, the next due frame or the
  // timeout, then pumps.
  void WaitForEvent(int timeout_ms) override;
  // Sleeps in one poll on the pidfd, the display connection and the
  // screen's wake socket, which the child's drawing wakes. Presents only
  // what changed, at most once a frame and only once the child has run for
  // a frame, and what an exposure asks for; a timer runs only while the
  // screen keeps changing.
  void WaitForChildEnd(int pidfd) override;
  // A short tone when an audio device could be opened; silent otherwise.
  void Beep() override;

  // Draws the current picture now, whatever the frame timer says.
  void Present();

  // How often the picture was handed to the renderer (for tests).
  uint64_t presents() const { return presents_; }

 private:
  void HandleEvent(const SDL_Event& event);
  void HandleKeyDown(const SDL_Event& event);
  void ToggleFullScreen();
  void Close();
  // Looks at the screen: renders the picture and hands it to the renderer
  // only when it differs from the one shown (or `always`).
  void Show(bool always);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int texture_width_ = 0;
  int texture_height_ = 0;
  uint32_t audio_device_ = 0;
  FramePacing pacing_;
  uint64_t looked_activity_ = ~uint64_t{0};  // activity count last looked at
  uint64_t last_events_ms_ = 0;
  uint64_t presents_ = 0;
  int wake_fd_ = -1;         // the screen's wake socket, or -1
  uint64_t wake_token_ = 0;  // its name
  int display_fd_ = -1;      // the X connection, or -1
  bool full_screen_ = false;
  bool left_ = false;
  bool right_ = false;
  float pending_dx_ = 0;
  float pending_dy_ = 0;
  Frame frame_;     // the picture last presented
  Frame rendered_;  // scratch for the next one
};

// Opens the window for the machine this process created and makes it the
// machine's front-end (state().has_window = 1). Does nothing and returns
// false when the machine is attached (QUORAX_PC was set), driven, or there
// is no display; the program then runs headless. Prints nothing: without a
// display `why_not` (when given) says in German (code page 437) what was
// tried, "keine grafische Oberfläche: weder X11 (DISPLAY) noch ...".
bool OpenWindow(std::string* why_not = nullptr);

// The key bytes a key-down event gives (0 + scan code for extended keys),
// or "" when the key arrives as text input or means nothing to the machine.
// mods are SDL_Keymod bits.
std::string KeyDownBytes(int32_t sdl_keycode, uint16_t mods);

}  // namespace qx
