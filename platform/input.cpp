// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/input.h"

#include <time.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "platform/machine.h"

namespace qx {

namespace {

// Empty polls in a row before a poll starts sleeping.
constexpr int kPollsBeforeSleep = 4;
// The longest a poll sleeps in a window's event wait: about one tick of the
// PC timer, so that loops timing themselves by it keep their pace.
constexpr int kIdleWaitMs = 50;
// How long a poll sleeps when the keys come from another process.
constexpr long kHeadlessPauseNs = 1000000;
// Empty polls in a row after which a unit test's headless machine gives up.
constexpr int kHeadlessPollLimit = 20000;
// The PC timer: 1193182 Hz divided by 65536, about 18.2 ticks a second.
constexpr double kTicksPerSecond = 1193182.0 / 65536.0;
constexpr double kSecondsPerDay = 86400.0;

// Empty polls in a row, counted per machine.
int g_empty_polls = 0;
std::string g_polled_machine;  // path of the machine file
// Whether this process read a button since its last keyboard poll: a poll
// that follows a poll without one belongs to a wait that takes keys only.
// A new machine's first poll counts as one that reads the buttons.
bool g_buttons_read = true;

MachineState& State() { return Machine::Get().state(); }

void SleepNs(long ns) {
  timespec pause{0, ns};
  while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
}

// A key wait that is to fail rather than wait on a machine nothing feeds.
bool FailsUnfed(Machine& machine) {
  return machine.unfed_key_wait() == UnfedKeyWait::kFail &&
         machine.front_end() == nullptr &&
         __atomic_load_n(&machine.state().driven, __ATOMIC_RELAXED) == 0;
}

const char* kNoInput = "waiting for a key on a headless machine without input";

// Takes one key off the ring; "" when it is empty. Readers in several
// processes may race; the head only moves by compare-and-swap.
std::string PopKey(MachineState& state) {
  for (;;) {
    uint32_t head = __atomic_load_n(&state.key_head, __ATOMIC_ACQUIRE);
    uint32_t tail = __atomic_load_n(&state.key_tail, __ATOMIC_ACQUIRE);
    if (head == tail) return {};
    std::string key(1, static_cast<char>(state.keys[head % kKeyRingSize]));
    uint32_t length = 1;
    if (key[0] == '\0' && tail - head >= 2) {
      key += static_cast<char>(state.keys[(head + 1) % kKeyRingSize]);
      length = 2;
    }
    if (__atomic_compare_exchange_n(&state.key_head, &head, head + length,
                                    false, __ATOMIC_ACQ_REL,
                                    __ATOMIC_ACQUIRE)) {
      __atomic_add_fetch(&state.activity, 1, __ATOMIC_RELAXED);
      return key;
    }
  }
}

// Adds one key of one or two bytes, whole or not at all.
void Push(const unsigned char* bytes, uint32_t length) {
  MachineState& state = State();
  while (__atomic_exchange_n(&state.key_push_lock, 1u, __ATOMIC_ACQUIRE) != 0) {
    SleepNs(10000);
  }
  uint32_t head = __atomic_load_n(&state.key_head, __ATOMIC_ACQUIRE);
  uint32_t tail = __atomic_load_n(&state.key_tail, __ATOMIC_RELAXED);
  if (tail - head + length <= static_cast<uint32_t>(kKeyRingSize)) {
    for (uint32_t i = 0; i < length; ++i) {
      state.keys[(tail + i) % kKeyRingSize] = bytes[i];
    }
    __atomic_store_n(&state.key_tail, tail + length, __ATOMIC_RELEASE);
  }
  __atomic_store_n(&state.key_push_lock, 0u, __ATOMIC_RELEASE);
}

void CountIdle(MachineState& state) {
  __atomic_add_fetch(&state.idle_polls, 1, __ATOMIC_RELAXED);
}

int64_t MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// How long a released, latched press waits for a program to read it.
constexpr int64_t kFedPressLifetimeNs = 1000000000;
// The expiry of a latched press whose button is still held.
constexpr int64_t kWhileHeld = INT64_MAX;

// A wait that takes keys only has begun, or goes on: a click belongs to the
// wait that reads the buttons when it happens, so none is latched from now
// until the next button read, and one latched before is dropped. Otherwise a
// click on the title picture or at a question that waits for a key would be
// taken by the next screen that reads the buttons, as an Enter nobody gave.
void WatchKeysOnly(MachineState& state) {
  if (__atomic_load_n(&state.buttons_unwatched, __ATOMIC_ACQUIRE) == 0)
    __atomic_store_n(&state.buttons_unwatched, 1, __ATOMIC_RELEASE);
  if (__atomic_load_n(&state.mouse_click, __ATOMIC_ACQUIRE) != 0) {
    __atomic_store_n(&state.mouse_click, 0, __ATOMIC_RELEASE);
    __atomic_store_n(&state.mouse_click_seen, 0, __ATOMIC_RELEASE);
  }
}

// A held button, or a latched press (noted as read, so that the pause after
// it ends it, even while the button is still held).
bool ButtonDown(int bit) {
  MachineState& state = State();
  g_buttons_read = true;
  if (__atomic_load_n(&state.buttons_unwatched, __ATOMIC_ACQUIRE) != 0)
    __atomic_store_n(&state.buttons_unwatched, 0, __ATOMIC_RELEASE);
  const bool held =
      (__atomic_load_n(&state.mouse_buttons, __ATOMIC_ACQUIRE) & bit) != 0;
  if ((__atomic_load_n(&state.mouse_click, __ATOMIC_ACQUIRE) & bit) == 0)
    return held;
  const bool seen =
      (__atomic_load_n(&state.mouse_click_seen, __ATOMIC_ACQUIRE) & bit) != 0;
  const int64_t expiry =
      __atomic_load_n(&state.mouse_click_expiry_ns[bit >> 1], __ATOMIC_ACQUIRE);
  if (!held && !seen && expiry != 0 && MonotonicNs() > expiry) {
    __atomic_fetch_and(&state.mouse_click, ~bit, __ATOMIC_ACQ_REL);
    return false;
  }
  __atomic_fetch_or(&state.mouse_click_seen, bit, __ATOMIC_ACQ_REL);
  return true;
}

// A wait after reading a clicked button ends the click: the program has
// taken it once, as a user's short click would give it.
void EndSeenClicks(MachineState& state) {
  const int seen =
      __atomic_exchange_n(&state.mouse_click_seen, 0, __ATOMIC_ACQ_REL);
  if (seen != 0)
    __atomic_fetch_and(&state.mouse_click, ~seen, __ATOMIC_ACQ_REL);
}

double HostSecondsSinceMidnight() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
         now.tv_nsec / 1e9;
}

double MonotonicSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec + now.tv_nsec / 1e9;
}

}  // namespace

std::string ReadKeyNoWait() {
  Machine& machine = Machine::Get();
  MachineState& state = machine.state();
  if (g_polled_machine != machine.path()) {
    g_polled_machine = machine.path();
    g_empty_polls = 0;
    g_buttons_read = true;
  }
  if (!g_buttons_read) WatchKeysOnly(state);
  g_buttons_read = false;
  std::string key = PopKey(state);
  if (!key.empty()) {
    g_empty_polls = 0;
    return key;
  }
  CountIdle(state);
  ++g_empty_polls;
  if (FailsUnfed(machine)) {
    machine.Pump();
    if (g_empty_polls >= kHeadlessPollLimit) {
      g_empty_polls = 0;
      throw std::logic_error(kNoInput);
    }
  } else if (g_empty_polls > kPollsBeforeSleep) {
    machine.WaitForInput(kIdleWaitMs, kHeadlessPauseNs);
  } else {
    machine.Pump();
  }
  return {};
}

std::string WaitKey() {
  Machine& machine = Machine::Get();
  MachineState& state = machine.state();
  WatchKeysOnly(state);
  g_buttons_read = false;
  for (;;) {
    std::string key = PopKey(state);
    if (!key.empty()) {
      g_empty_polls = 0;
      return key;
    }
    if (FailsUnfed(machine)) throw std::logic_error(kNoInput);
    CountIdle(state);
    machine.WaitForInput(kIdleWaitMs, kHeadlessPauseNs);
  }
}

void PushKey(unsigned char ch) { Push(&ch, 1); }

void PushExtendedKey(unsigned char scan_code) {
  const unsigned char bytes[2] = {0, scan_code};
  Push(bytes, 2);
}

void ClearKeys() {
  MachineState& state = State();
  __atomic_store_n(&state.key_head,
                   __atomic_load_n(&state.key_tail, __ATOMIC_ACQUIRE),
                   __ATOMIC_RELEASE);
}

bool KeyWaiting() {
  MachineState& state = State();
  return __atomic_load_n(&state.key_head, __ATOMIC_ACQUIRE) !=
         __atomic_load_n(&state.key_tail, __ATOMIC_ACQUIRE);
}

bool MousePresent() { return State().mouse_present != 0; }
int MouseX() { return State().mouse_x; }
int MouseY() { return State().mouse_y; }
bool MouseLeft() { return ButtonDown(1); }
bool MouseRight() { return ButtonDown(2); }

void SetMousePosition(int x, int y) {
  MachineState& state = State();
  state.mouse_x = std::clamp(x, 0, kScreenWidth - 1);
  state.mouse_y = std::clamp(y, 0, kScreenHeight - 1);
}

void MoveMouse(int dx, int dy) {
  MachineState& state = State();
  long long x = static_cast<long long>(state.mouse_x) + dx;
  long long y = static_cast<long long>(state.mouse_y) + dy;
  state.mouse_x =
      static_cast<int>(std::clamp<long long>(x, 0, kScreenWidth - 1));
  state.mouse_y =
      static_cast<int>(std::clamp<long long>(y, 0, kScreenHeight - 1));
}

void SetMouseButtons(bool left, bool right) {
  __atomic_store_n(&State().mouse_buttons, (left ? 1 : 0) | (right ? 2 : 0),
                   __ATOMIC_RELEASE);
}

void FeedMouseButtons(bool left, bool right) {
  MachineState& state = State();
  const int now_held = (left ? 1 : 0) | (right ? 2 : 0);
  const int was_held = __atomic_load_n(&state.mouse_buttons, __ATOMIC_ACQUIRE);
  const int pressed = now_held & ~was_held;
  const int released = was_held & ~now_held;
  for (int bit : {1, 2}) {
    int64_t* expiry = &state.mouse_click_expiry_ns[bit >> 1];
    if ((pressed & bit) != 0) {
      __atomic_store_n(expiry, kWhileHeld, __ATOMIC_RELEASE);
    } else if ((released & bit) != 0) {
      __atomic_store_n(expiry, MonotonicNs() + kFedPressLifetimeNs,
                       __ATOMIC_RELEASE);
    }
  }
  if (pressed != 0 &&
      __atomic_load_n(&state.buttons_unwatched, __ATOMIC_ACQUIRE) == 0) {
    // A new press is a new click, even if an earlier one is still being taken.
    __atomic_fetch_and(&state.mouse_click_seen, ~pressed, __ATOMIC_ACQ_REL);
    __atomic_fetch_or(&state.mouse_click, pressed, __ATOMIC_ACQ_REL);
  }
  __atomic_store_n(&state.mouse_buttons, now_held, __ATOMIC_RELEASE);
}

float SecondsSinceMidnight() {
  const MachineState& state = State();
  double seconds =
      state.virtual_time ? state.virtual_seconds : HostSecondsSinceMidnight();
  seconds = std::fmod(seconds, kSecondsPerDay);
  if (seconds < 0) seconds += kSecondsPerDay;
  // Whole timer ticks, then hundredths as DOS gives the time of day.
  double ticks = std::floor(seconds * kTicksPerSecond);
  double hundredths = std::floor(ticks / kTicksPerSecond * 100.0 + 1e-6);
  return static_cast<float>(hundredths / 100.0);
}

void WaitSeconds(double seconds) {
  Machine& machine = Machine::Get();
  MachineState& state = machine.state();
  if (!(seconds > 0)) {
    machine.Pump();
    return;
  }
  EndSeenClicks(state);
  if (state.virtual_time) {
    state.virtual_seconds =
        std::fmod(state.virtual_seconds + seconds, kSecondsPerDay);
    machine.Pump();
    return;
  }
  const double end = MonotonicSeconds() + seconds;
  for (;;) {
    machine.Pump();
    double left = end - MonotonicSeconds();
    if (left <= 0) break;
    SleepNs(static_cast<long>(std::min(left, 0.005) * 1e9));
  }
}

void IdleWait(double seconds) {
  Machine& machine = Machine::Get();
  CountIdle(machine.state());
  machine.Pump();
  SleepNs(static_cast<long>(std::clamp(seconds, 0.0, 0.1) * 1e9));
}

void Beep() {
  Machine& machine = Machine::Get();
  __atomic_add_fetch(&machine.state().beep_count, 1u, __ATOMIC_RELAXED);
  if (machine.front_end() != nullptr) machine.front_end()->Beep();
}

unsigned BeepCount() {
  return __atomic_load_n(&State().beep_count, __ATOMIC_RELAXED);
}

}  // namespace qx
