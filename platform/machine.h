// The machine of a run: create or attach the machine file, and the hooks by
// which a window front-end presents the screen and feeds input.
#pragma once

#include <string>

#include "platform/machine_state.h"

namespace qx {

// Presents the machine's screen and turns host events into keys and mouse
// movements. Implemented by the SDL window (platform/window) and by nothing
// else; the companions and the headless machine have none.
class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  // Handles pending host events and presents the picture when a frame is
  // due (about 60 per second). Cheap when called often.
  virtual void Pump() = 0;
  virtual void Beep() = 0;
};

enum class Clock { kReal, kVirtual };

class Machine {
 public:
  // The machine of this process: attaches to $QUORAX_PC when it is set
  // (a wrong magic or version throws std::runtime_error with a clear
  // message), otherwise creates a new headless machine file with real time,
  // sets QUORAX_PC for children, and removes the file at exit.
  static Machine& Get();

  // Creates a fresh machine in this process (tests, the session driver);
  // replaces any machine this process had. Sets QUORAX_PC.
  static Machine& CreateNew(Clock clock);

  // True once a machine exists in this process.
  static bool Exists();

  // True when $QUORAX_PC names a machine that Get() would attach to: the
  // program runs on the screen of another program of the run.
  static bool Announced();

  MachineState& state() { return *state_; }
  const std::string& path() const { return path_; }
  bool creator() const { return creator_; }

  void SetFrontEnd(FrontEnd* front_end);
  FrontEnd* front_end() const { return front_end_; }

  // Lets the front-end handle events and present; called from every wait
  // point (keyboard polls, Pause, retrace, child waits).
  void Pump();

  ~Machine();

 private:
  Machine() = default;
  MachineState* state_ = nullptr;
  std::string path_;
  bool creator_ = false;
  FrontEnd* front_end_ = nullptr;
};

// Resets a machine's state to a freshly powered-on PC: text mode, empty key
// ring, standard palette, mouse at (320, 175) present, clock as given.
void ResetMachineState(MachineState& state, Clock clock);

}  // namespace qx
