// SPDX-License-Identifier: GPL-3.0-or-later
// The machine of a run: create or attach the machine file, and the hooks by
// which a window front-end presents the screen and feeds input.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/machine_state.h"

namespace qx {

// The machine file cannot be made or attached: a German message naming the
// file (code page 437). Programs end with it and exit code 1.
class MachineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Presents the machine's screen and turns host events into keys and mouse
// movements. Implemented by the SDL window (platform/window) and by nothing
// else; the companions and the headless machine have none.
class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  // Handles pending host events and presents the picture when a frame is
  // due (about 60 per second). Cheap when called often.
  virtual void Pump() = 0;
  // Sleeps until a host event arrives, a frame is due or `timeout_ms` has
  // passed, then pumps. By default: pumps, then sleeps a millisecond.
  virtual void WaitForEvent(int timeout_ms);
  // Returns once `pidfd` (a child's pidfd) is readable, that is when the
  // child has ended, handling host events and presenting the screen's
  // changes meanwhile. By default: pumps, then polls the pidfd for a frame.
  virtual void WaitForChildEnd(int pidfd);
  virtual void Beep() = 0;
};

enum class Clock { kReal, kVirtual };

// What a wait for a key does while nothing can feed the machine (no
// front-end, no session driver): wait on, or fail with std::logic_error.
// A program waits; a unit test, whose wait could only hang, asks to fail.
enum class UnfedKeyWait { kWait, kFail };

class Machine {
 public:
  // The machine of this process: attaches to $QUORAX_PC when it is set,
  // otherwise creates a new headless machine file with real time, sets
  // QUORAX_PC for children, and removes the file at exit. Throws
  // MachineError when the named file cannot be opened, is no machine file,
  // is cut short, has another layout, or its creator has ended.
  static Machine& Get();

  // Creates a fresh machine in this process (tests, the session driver);
  // replaces any machine this process had. Sets QUORAX_PC. The file's whole
  // size is reserved on the disk: a full disk throws MachineError and
  // leaves no file behind.
  static Machine& CreateNew(Clock clock);

  // True once a machine exists in this process.
  static bool Exists();

  // True when $QUORAX_PC names a machine that Get() would attach to: the
  // program runs on the screen of another program of the run.
  static bool Announced();

  MachineState& state() { return *state_; }
  const std::string& path() const { return path_; }
  bool creator() const { return creator_; }

  UnfedKeyWait unfed_key_wait() const { return unfed_key_wait_; }
  void set_unfed_key_wait(UnfedKeyWait wait) { unfed_key_wait_ = wait; }

  void SetFrontEnd(FrontEnd* front_end);
  FrontEnd* front_end() const { return front_end_; }

  // Lets the front-end handle events and present; called from every wait
  // point (keyboard polls, Pause, retrace, child waits).
  void Pump();

  // An idle wait for input: sleeps in the front-end's event wait for at
  // most `timeout_ms`, or, with no front-end (keys come from another
  // process), pumps and sleeps `headless_ns`.
  void WaitForInput(int timeout_ms, long headless_ns);

  // The exit code with which closing the window ends the program: 0, or
  // the error number while a run-time error is shown.
  int close_exit_code() const { return close_exit_code_; }
  void set_close_exit_code(int code) { close_exit_code_ = code; }

  ~Machine();

 private:
  Machine() = default;
  // Makes the mapped state this process's machine; lock_fd is the
  // creator's locked file (-1 for a program that attached).
  static Machine& Install(MachineState* state, std::string path, bool creator,
                          int lock_fd);

  MachineState* state_ = nullptr;
  std::string path_;
  bool creator_ = false;
  // The creator holds a shared lock on the file while it lives, so that a
  // file left by an ended run is told from a live machine.
  int lock_fd_ = -1;
  int close_exit_code_ = 0;
  UnfedKeyWait unfed_key_wait_ = UnfedKeyWait::kWait;
  FrontEnd* front_end_ = nullptr;
};

// Resets a machine's state to a freshly powered-on PC: text mode, empty key
// ring, standard palette, mouse at (320, 175) present, clock as given.
void ResetMachineState(MachineState& state, Clock clock);

}  // namespace qx
