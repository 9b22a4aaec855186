// SPDX-License-Identifier: GPL-3.0-or-later
// The PC's state shared by every program of a run: a fixed-layout struct that
// lives in the machine file, mapped MAP_SHARED by each process.
#pragma once

#include <cstdint>
#include <type_traits>

namespace qx {

inline constexpr uint32_t kMachineMagic = 0x5158504Du;  // "MPXQ"
inline constexpr uint32_t kMachineVersion = 5;

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 350;
inline constexpr int kVgaWidth = 320;
inline constexpr int kVgaHeight = 200;
inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;
inline constexpr int kKeyRingSize = 256;

enum class VideoMode : uint32_t {
  kText80x25 = 0,
  kEga640x350 = 1,  // 16 colours
  kVga320x200 = 2,  // 256 colours, palette registers
};

struct TextCell {
  uint8_t ch;
  uint8_t fg;
  uint8_t bg;
  uint8_t pad;
};

struct MachineState {
  uint32_t magic;
  uint32_t version;
  uint32_t size;  // sizeof(MachineState), checked on attach

  // --- video
  VideoMode mode;
  uint8_t ega[kScreenHeight][kScreenWidth];  // colour 0..15 per pixel
  uint8_t vga[kVgaWidth * kVgaHeight];       // 320x200 screen memory
  uint8_t dac[256][3];                       // 6-bit red, green, blue
  TextCell text[kTextRows][kTextColumns];    // cells of the 80x25 text mode
  int32_t cursor_row;                        // 1..25
  int32_t cursor_col;                        // 1..80
  int32_t pending_wrap;                      // 1: next character wraps
  int32_t text_fg;
  int32_t text_bg;
  int32_t window_top;  // text window, rows 1..25
  int32_t window_bottom;

  // --- input
  uint8_t keys[kKeyRingSize];  // ring of bytes; extended key = 0, scan code
  uint32_t key_head;           // next byte to read
  uint32_t key_tail;           // next byte to write
  uint32_t key_push_lock;      // held by a writer while it adds one key
  int32_t mouse_present;
  int32_t mouse_x;        // 0..639
  int32_t mouse_y;        // 0..349
  int32_t mouse_buttons;  // bit 0 left, bit 1 right

  // --- time
  int32_t virtual_time;  // 1: the clock advances only by waits
  uint32_t pad0;
  double virtual_seconds;  // seconds since midnight while virtual
  uint64_t retrace_count;  // 70 Hz frames seen by waits (virtual)

  // --- speaker
  uint32_t beep_count;

  // --- sync for the session driver
  uint32_t children_running;  // companions started and not yet ended
  uint64_t idle_polls;        // empty keyboard polls / blocking waits seen
  uint64_t activity;          // bumped by every key read, draw-visible change
  int32_t has_window;         // the creator presents a window
  int32_t driven;             // a session driver feeds input (qxdrive)
  int32_t closing;            // the window was closed: programs end
  // A press not taken yet (a driver's click, or a press the window fed):
  // these buttons read as held until the program has read them and then
  // waited (the pause after a button), or the driver lets go.
  int32_t mouse_click;       // bit 0 left, bit 1 right
  int32_t mouse_click_seen;  // of those, the ones the program has read
  // Per button, when a fed press that nobody has read is dropped
  // (CLOCK_MONOTONIC nanoseconds); 0 never, as for a driver's click.
  int64_t mouse_click_expiry_ns[2];
  // 1 while the program waits in a read that takes keys only: a press fed
  // then is no click, and none is latched (platform/input.cpp).
  int32_t buttons_unwatched;
  uint32_t pad2;

  // --- waking the presenter (platform/screen_wake.h)
  uint32_t screen_sleeper;  // 1: the creator sleeps until the next change
  uint32_t pad1;
  uint64_t screen_wake_token;  // names the creator's wake socket; 0: none
};

static_assert(std::is_standard_layout_v<MachineState>);
static_assert(std::is_trivially_copyable_v<MachineState>);

}  // namespace qx
