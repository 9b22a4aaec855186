// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/input.h"
#include "platform/screen_wake.h"
#include "platform/window/icon.h"
#include "platform/window/pacing.h"
#include "platform/xdg_dirs.h"

namespace qx {
namespace {

constexpr int kBeepHz = 880;
constexpr double kBeepSeconds = 0.15;

// Where the picture goes in a window of the given size: as large as fits,
// at 4:3 whatever the mode's pixel count, centred.
SDL_Rect PictureRect(int window_w, int window_h) {
  int w = window_w;
  int h = window_w * 3 / 4;
  if (h > window_h) {
    h = window_h;
    w = window_h * 4 / 3;
  }
  return SDL_Rect{(window_w - w) / 2, (window_h - h) / 2, w, h};
}

// Initial window size: 4:3, twice the EGA width where the desktop allows.
void InitialSize(int& w, int& h) {
  w = 640;
  h = 480;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w >= 1000 &&
      usable.h >= 800) {
    w = 960;
    h = 720;
  }
}

constexpr int kIconSize = 64;

bool PathExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// True when the kernel has a sound card with a PCM device.
bool HasSoundCard() {
  std::error_code error;
  for (const auto& entry :
       std::filesystem::directory_iterator("/dev/snd", error)) {
    if (entry.path().filename().string().rfind("pcm", 0) == 0) return true;
  }
  return false;
}

// The audio driver for the beep, or "" when nothing could sound. Left to
// itself SDL tries every driver it has, and ALSA without a sound card fills
// standard error with complaints; so a sound server is taken only when its
// socket is there, ALSA only with a card. SDL_AUDIODRIVER, when set, wins.
std::string AudioDriver() {
  if (const char* chosen = SDL_getenv("SDL_AUDIODRIVER")) return chosen;
  const std::string run_dir = XdgBaseDir(XdgDir::kRuntimeDir).value_or("");
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    std::string name = SDL_GetAudioDriver(i);
    bool usable = false;
    if (name == "pipewire") {
      usable = !run_dir.empty() && PathExists(run_dir + "/pipewire-0");
    } else if (name == "pulseaudio") {
      usable = SDL_getenv("PULSE_SERVER") != nullptr ||
               (!run_dir.empty() && PathExists(run_dir + "/pulse/native"));
    } else if (name == "alsa") {
      usable = HasSoundCard();
    } else if (name == "dsp") {
      usable = PathExists("/dev/dsp");
    }
    if (usable) return name;
  }
  return "";
}

// The program's icon for the window's title bar and the task bar.
void SetIcon(SDL_Window* window) {
  std::vector<uint32_t> pixels = DrawIcon(kIconSize);
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      pixels.data(), kIconSize, kIconSize, 32, kIconSize * 4,
      SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

// What was tried for a window, for the one line that says there is none:
// X11 by DISPLAY and Wayland by WAYLAND_DISPLAY, or the driver that
// SDL_VIDEODRIVER chose. Code page 437.
std::string NoDisplayText() {
  auto named = [](const char* variable, const char* system) {
    const char* value = SDL_getenv(variable);
    if (value == nullptr || *value == '\0')
      return std::string(system) + " (" + variable + ") ist nicht gesetzt";
    return std::string(system) + " (" + variable + "=" + Utf8ToCp437(value) +
           ") antwortet nicht";
  };
  if (const char* chosen = SDL_getenv("SDL_VIDEODRIVER")) {
    return "keine grafische Oberfl\x84"
           "che: SDL_VIDEODRIVER=" +
           Utf8ToCp437(chosen) + " l\x84sst sich nicht starten";
  }
  const char* x11 = SDL_getenv("DISPLAY");
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  if ((x11 == nullptr || *x11 == '\0') &&
      (wayland == nullptr || *wayland == '\0')) {
    return "keine grafische Oberfl\x84"
           "che: weder X11 (DISPLAY) noch Wayland (WAYLAND_DISPLAY) ist "
           "gesetzt";
  }
  return "keine grafische Oberfl\x84"
         "che erreichbar: " +
         named("DISPLAY", "X11") + ", " + named("WAYLAND_DISPLAY", "Wayland");
}

// Starts SDL's video with standard error set aside: the display libraries
// SDL tries say in English why they cannot connect, and the program says it
// once, in its own words. `said` gets what they wrote.
bool InitVideoQuietly(std::string& said) {
  std::fflush(stderr);
  const int saved = ::dup(STDERR_FILENO);
  std::FILE* aside = saved >= 0 ? std::tmpfile() : nullptr;
  if (aside != nullptr) ::dup2(::fileno(aside), STDERR_FILENO);
  const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  std::fflush(stderr);
  if (saved >= 0) {
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
  }
  if (aside == nullptr) return started;
  std::rewind(aside);
  char buffer[512];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, aside)) > 0;)
    said.append(buffer, n);
  std::fclose(aside);
  return started;
}

}  // namespace

std::string KeyDownBytes(int32_t sdl_keycode, uint16_t mods) {
  auto extended = [](int scan) {
    return std::string{'\0', static_cast<char>(scan)};
  };
  const bool ctrl = (mods & KMOD_CTRL) != 0;
  const bool alt = (mods & (KMOD_ALT | KMOD_MODE)) != 0;
  const bool num_lock = (mods & KMOD_NUM) != 0;
  switch (sdl_keycode) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return alt ? "" : "\r";
    case SDLK_ESCAPE:
      return "\x1B";
    case SDLK_TAB:
      return "\t";
    case SDLK_BACKSPACE:
      return "\b";
    case SDLK_UP:
      return extended(72);
    case SDLK_DOWN:
      return extended(80);
    case SDLK_LEFT:
      return extended(75);
    case SDLK_RIGHT:
      return extended(77);
    case SDLK_HOME:
      return extended(71);
    case SDLK_END:
      return extended(79);
    case SDLK_PAGEUP:
      return extended(73);
    case SDLK_PAGEDOWN:
      return extended(81);
    case SDLK_INSERT:
      return extended(82);
    case SDLK_DELETE:
      return extended(83);
    case SDLK_F11:
      return extended(133);
    case SDLK_F12:
      return extended(134);
    default:
      break;
  }
  if (sdl_keycode >= SDLK_F1 && sdl_keycode <= SDLK_F10) {
    return extended(59 + (sdl_keycode - SDLK_F1));
  }
  // The keypad's second meaning, as the PC BIOS gives it with Num Lock off.
  if (!num_lock) {
    switch (sdl_keycode) {
      case SDLK_KP_8:
        return extended(72);
      case SDLK_KP_2:
        return extended(80);
      case SDLK_KP_4:
        return extended(75);
      case SDLK_KP_6:
        return extended(77);
      case SDLK_KP_7:
        return extended(71);
      case SDLK_KP_1:
        return extended(79);
      case SDLK_KP_9:
        return extended(73);
      case SDLK_KP_3:
        return extended(81);
      case SDLK_KP_0:
        return extended(82);
      case SDLK_KP_PERIOD:
        return extended(83);
      default:
        break;
    }
  }
  // Ctrl+letter gives the control code; text input sends nothing for it.
  // Ctrl together with Alt is AltGr on many layouts and types text.
  if (ctrl && !alt && sdl_keycode >= SDLK_a && sdl_keycode <= SDLK_z) {
    return std::string(1, static_cast<char>(1 + (sdl_keycode - SDLK_a)));
  }
  return "";
}

SdlWindow::SdlWindow() {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  std::string said;
  if (!InitVideoQuietly(said)) throw std::runtime_error(NoDisplayText());
  // Without a display SDL falls back to its invisible drivers; a window
  // nobody sees would wait for keys nobody can press. Only an explicit
  // SDL_VIDEODRIVER may choose them.
  const std::string driver = SDL_GetCurrentVideoDriver();
  if ((driver == "offscreen" || driver == "dummy") &&
      SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error(NoDisplayText());
  }
  // With a display, what the libraries said may matter to someone.
  std::fwrite(said.data(), 1, said.size(), stderr);
  int w, h;
  InitialSize(w, h);
  // Hidden until it carries its icon, so that nobody sees it without.
  window_ = SDL_CreateWindow(
      "QUORAX", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (window_ != nullptr) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (renderer_ == nullptr) {
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
  }
  if (renderer_ == nullptr) {
    const std::string error = SDL_GetError();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error(
        "das Fenster l\x84sst sich nicht \x94"
        "ffnen (SDL: " +
        Utf8ToCp437(error) + ")");
  }
  SDL_SetWindowMinimumSize(window_, 320, 240);
  SetIcon(window_);
  SDL_ShowWindow(window_);

  // Without a usable driver the beep stays silent.
  const std::string audio_driver = AudioDriver();
  if (!audio_driver.empty()) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, audio_driver.c_str());
  }
  if (!audio_driver.empty() && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    SDL_AudioSpec want{};
    want.freq = 22050;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    SDL_AudioSpec have{};
    audio_device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (audio_device_ != 0) SDL_PauseAudioDevice(audio_device_, 0);
  }
  SDL_StartTextInput();
  // A child wait sleeps on the X connection itself; other video drivers
  // wait on a frame timer.
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window_, &info) == SDL_TRUE &&
      info.subsystem == SDL_SYSWM_X11) {
    display_fd_ = ConnectionNumber(info.info.x11.display);
    wake_fd_ = BindScreenWake(wake_token_);
  }
  Present();
}

SdlWindow::~SdlWindow() {
  if (wake_fd_ >= 0) ::close(wake_fd_);
  wake_fd_ = -1;
  if (audio_device_ != 0) SDL_CloseAudioDevice(audio_device_);
  audio_device_ = 0;
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (window_ != nullptr) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_Quit();
  }
}

void SdlWindow::Pump() {
  const uint64_t now = SDL_GetTicks64();
  // Waits call this thousands of times a second; events once a millisecond
  // are plenty.
  if (now != last_events_ms_) {
    last_events_ms_ = now;
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
  }
  // An idle program polls the keyboard thousands of times a second; copying
  // and scaling an unchanged picture 60 times a second would keep a core busy.
  const uint64_t activity =
      __atomic_load_n(&Machine::Get().state().activity, __ATOMIC_RELAXED);
  if (MsUntilLook(pacing_, now, activity != looked_activity_) == 0) {
    Show(false);
  }
}

void SdlWindow::WaitForEvent(int timeout_ms) {
  const uint64_t now = SDL_GetTicks64();
  const uint64_t activity =
      __atomic_load_n(&Machine::Get().state().activity, __ATOMIC_RELAXED);
  const uint64_t wait_ms = std::min<uint64_t>(
      MsUntilLook(pacing_, now, activity != looked_activity_),
      static_cast<uint64_t>(std::max(timeout_ms, 0)));
  SDL_Event event;
  if (wait_ms > 0 &&
      SDL_WaitEventTimeout(&event, static_cast<int>(wait_ms)) != 0) {
    HandleEvent(event);
  }
  last_events_ms_ = 0;  // the events that followed are handled now
  Pump();
}

void SdlWindow::WaitForChildEnd(int pidfd) {
  MachineState& state = Machine::Get().state();
  // Without the display connection and the wake socket to sleep on, the
  // wait wakes every frame instead.
  const bool can_sleep = wake_fd_ >= 0 && display_fd_ >= 0;
  if (can_sleep) DrainScreenWake(wake_fd_);
  const uint64_t child_start_ms = SDL_GetTicks64();
  // While the child animates, a timer paces the frames; only a frame without
  // a change lets the wait sleep until the child's next drawing wakes it.
  bool changing = false;
  for (;;) {
    // Reads the display connection until Xlib holds no event, handling
    // each: only then may the poll sleep on it without a timer.
    for (bool handled = true; handled;) {
      handled = false;
      SDL_PumpEvents();
      SDL_Event event;
      while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT,
                            SDL_LASTEVENT) > 0) {
        HandleEvent(event);
        handled = true;
      }
    }
    int timeout_ms = -1;
    const uint64_t activity =
        __atomic_load_n(&state.activity, __ATOMIC_SEQ_CST);
    if (activity != looked_activity_) {
      // A change is shown when its frame is due and the child has run for
      // a frame; looking leaves the wait on the frame timer.
      const uint64_t wait_ms =
          MsUntilChildLook(pacing_, SDL_GetTicks64(), child_start_ms);
      if (wait_ms == 0) {
        Show(false);
        changing = true;
        timeout_ms = static_cast<int>(kFrameMs);
      } else {
        timeout_ms = static_cast<int>(wait_ms);
      }
    } else if (changing || !can_sleep) {
      changing = false;
      timeout_ms = static_cast<int>(kFrameMs);
    } else if (!ArmScreenWake(state, looked_activity_, wake_token_)) {
      continue;
    }
    pollfd fds[3] = {
        {pidfd, POLLIN, 0}, {display_fd_, POLLIN, 0}, {wake_fd_, POLLIN, 0}};
    // On the frame timer the display waits for the next frame, as the
    // renderer's own notices would wake it every frame.
    const int ready = ::poll(fds, timeout_ms < 0 ? 3 : 1, timeout_ms);
    if (can_sleep) {
      DisarmScreenWake(state);
      if (ready > 0 && fds[2].revents != 0) DrainScreenWake(wake_fd_);
    }
    if (ready > 0 && fds[0].revents != 0) break;
  }
  last_events_ms_ = 0;
}

void SdlWindow::Present() { Show(true); }

void SdlWindow::Show(bool always) {
  const uint64_t now = SDL_GetTicks64();
  const uint64_t activity =
      __atomic_load_n(&Machine::Get().state().activity, __ATOMIC_RELAXED);
  const bool changed = activity != looked_activity_;
  looked_activity_ = activity;
  RenderFrame(Machine::Get().state(), rendered_);
  // A look that presents nothing does not count as a frame: the change
  // that follows it is shown at once, not a frame later.
  const bool same = rendered_.width == frame_.width &&
                    rendered_.height == frame_.height &&
                    rendered_.argb == frame_.argb;
  NoteLook(pacing_, now, changed, always || !same);
  if (!always && same) return;
  std::swap(frame_, rendered_);
  ++presents_;
  if (texture_ == nullptr || texture_width_ != frame_.width ||
      texture_height_ != frame_.height) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                 SDL_TEXTUREACCESS_STREAMING, frame_.width,
                                 frame_.height);
    if (texture_ == nullptr) {
      frame_.width = 0;  // not shown: try again next time
      return;
    }
    texture_width_ = frame_.width;
    texture_height_ = frame_.height;
  }
  SDL_UpdateTexture(texture_, nullptr, frame_.argb.data(),
                    frame_.width * static_cast<int>(sizeof(uint32_t)));
  int out_w, out_h;
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  const SDL_Rect dest = PictureRect(out_w, out_h);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
  SDL_RenderPresent(renderer_);
}

void SdlWindow::Beep() {
  if (audio_device_ == 0) return;
  // The device was opened with this format; SDL converts for the hardware.
  const int rate = 22050;
  // Beeps in quick succession must not pile up seconds of sound.
  if (SDL_GetQueuedAudioSize(audio_device_) > rate * sizeof(int16_t) / 2)
    return;
  const int count = static_cast<int>(rate * kBeepSeconds);
  std::vector<int16_t> samples(count);
  const int half_period = rate / (2 * kBeepHz);
  for (int i = 0; i < count; ++i) {
    samples[i] = ((i / half_period) % 2 == 0) ? 6000 : -6000;
  }
  SDL_QueueAudio(audio_device_, samples.data(),
                 static_cast<uint32_t>(samples.size() * sizeof(int16_t)));
}

void SdlWindow::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      Close();
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          Close();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          SDL_SetRelativeMouseMode(SDL_TRUE);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          SDL_SetRelativeMouseMode(SDL_FALSE);
          // The release would go to another window: do not leave a button
          // held down in the machine.
          left_ = right_ = false;
          FeedMouseButtons(false, false);
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          Present();
          break;
        default:
          break;
      }
      break;
    case SDL_TEXTINPUT:
      for (char ch : Utf8ToCp437(event.text.text)) {
        PushKey(static_cast<unsigned char>(ch));
      }
      break;
    case SDL_KEYDOWN:
      HandleKeyDown(event);
      break;
    case SDL_MOUSEMOTION: {
      if (!SDL_GetRelativeMouseMode()) break;
      // Motion in window pixels, scaled so that the picture's width is the
      // driver's 640 units and its height 350.
      int out_w, out_h;
      SDL_GetWindowSize(window_, &out_w, &out_h);
      const SDL_Rect rect = PictureRect(out_w, out_h);
      if (rect.w <= 0 || rect.h <= 0) break;
      pending_dx_ += event.motion.xrel * 640.0f / rect.w;
      pending_dy_ += event.motion.yrel * 350.0f / rect.h;
      const int dx = static_cast<int>(std::trunc(pending_dx_));
      const int dy = static_cast<int>(std::trunc(pending_dy_));
      pending_dx_ -= dx;
      pending_dy_ -= dy;
      if (dx != 0 || dy != 0) MoveMouse(dx, dy);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      if (event.button.button == SDL_BUTTON_LEFT) left_ = down;
      if (event.button.button == SDL_BUTTON_RIGHT) right_ = down;
      // Press and release may arrive in one pump: the press is latched.
      FeedMouseButtons(left_, right_);
      if (down && !SDL_GetRelativeMouseMode()) {
        SDL_SetRelativeMouseMode(SDL_TRUE);
      }
      break;
    }
    default:
      break;
  }
}

void SdlWindow::HandleKeyDown(const SDL_Event& event) {
  const SDL_Keycode key = event.key.keysym.sym;
  const uint16_t mods = event.key.keysym.mod;
  // Alt+Enter, as in a DOS box, or F11, as in most programs, switch
  // between the window and full screen; the programs never see them.
  if (((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (mods & KMOD_ALT)) ||
      key == SDLK_F11) {
    if (event.key.repeat == 0) ToggleFullScreen();
    return;
  }
  const std::string bytes = KeyDownBytes(key, mods);
  if (bytes.size() == 2) {
    PushExtendedKey(static_cast<unsigned char>(bytes[1]));
  } else if (bytes.size() == 1) {
    PushKey(static_cast<unsigned char>(bytes[0]));
  }
}

void SdlWindow::ToggleFullScreen() {
  full_screen_ = !full_screen_;
  SDL_SetWindowFullscreen(window_,
                          full_screen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  Present();
}

void SdlWindow::Close() {
  // Files are replaced atomically, so ending here leaves nothing half done.
  // Companions still drawing see the flag and end.
  int code = 0;
  if (Machine::Exists()) {
    Machine::Get().state().closing = 1;
    Machine::Get().state().has_window = 0;
    Machine::Get().SetFrontEnd(nullptr);
    code = Machine::Get().close_exit_code();
  }
  std::exit(code);
}

namespace {

SdlWindow* g_window = nullptr;

// The window is left to the display server, which frees what an ending
// client leaves (full screen is the desktop mode, so no video mode needs
// restoring). Tearing SDL down here would hang when the exit comes from a
// lost display connection: Xlib calls exit() from inside its own I/O error.
void CloseWindowAtExit() {
  if (g_window == nullptr) return;
  if (Machine::Exists()) {
    Machine::Get().SetFrontEnd(nullptr);
    Machine::Get().state().has_window = 0;
  }
  g_window = nullptr;
}

}  // namespace

bool OpenWindow(std::string* why_not) {
  Machine& machine = Machine::Get();
  if (!machine.creator() || machine.state().driven) return false;
  if (g_window == nullptr) {
    try {
      g_window = new SdlWindow();
    } catch (const std::exception& e) {
      if (why_not != nullptr) *why_not = e.what();
      return false;
    }
    std::atexit(CloseWindowAtExit);
  }
  machine.SetFrontEnd(g_window);
  machine.state().has_window = 1;
  g_window->Present();
  return true;
}

}  // namespace qx
